# cmake -DBUNDLE=<Voren.lv2 folder> -P CompleteLv2Description.cmake
#
# Completes the description that JUCE 7.0.5's LV2 client writes into the bundle (dsp.ttl, ui.ttl),
# so that hosts see what the plug-in is and lv2lint finds nothing the product can fix:
#
# - every extra input bus (the sidechain) is a side chain: its ports carry lv2:isSideChain and its
#   port group is pg:sideChainOf the main input, so a host such as Ardour creates and feeds a
#   stereo sidechain on its own instead of showing four plain inputs;
# - the sidechain's ports are named after their bus and channel ("Sidechain Left"), where JUCE
#   numbers every input port alike ("Audio In 3");
# - lv2:default, lv2:minimum, lv2:maximum and scale-point values are written as decimals (JUCE
#   writes 100 for 100.0, an xsd:integer where LV2 expects a float);
# - the maker's e-mail is a mailto: URI (JUCE writes the bare address between angle brackets, a
#   relative URI that a Turtle reader resolves against the file, so hosts showed it as
#   file:///.../Voren.lv2/support@...);
# - the plug-in has a class, a sidechain-driven dynamic equaliser (lv2:DynamicsPlugin and
#   lv2:EQPlugin, as its VST3 categories say), and a licence, the GPL version 3;
# - the UI does not list the deprecated ui:resize among its features: hosts pass the features they
#   have whatever a UI lists, and JUCE's UI uses it when it is there. Its extension data keeps
#   ui:resize: JUCE's UI answers for it in any case, and hosts that read the description first
#   (JUCE's LV2 hosting does) would otherwise never tell the editor its new size.
#
# Runs after FixLv2ChoiceScalePoints.cmake, which reads the ranges as JUCE wrote them. Running it a
# second time on the same bundle changes nothing.

set(licence "https://spdx.org/licenses/GPL-3.0-only")

# ---- dsp.ttl -------------------------------------------------------------------------------------
set(dsp "${BUNDLE}/dsp.ttl")
file(READ "${dsp}" text)

# Integers where a float belongs: the number ends at " ;", " ." or the end of the line, so
# decimals ("0.5") and exponents ("1e-05") are left alone.
string(REGEX REPLACE "(lv2:default|lv2:minimum|lv2:maximum|rdf:value) (-?[0-9]+)([ \t]*;|[ \t]+\\.|[ \t]*\n)"
                     "\\1 \\2.0\\3" text "${text}")

# Input groups after the first (pg:mainInput) are sidechains.
string(REGEX REPLACE "(\tpg:group plug:input_group_([2-9]|[1-9][0-9]+) ;\n)(\t\tlv2:portProperty lv2:isSideChain ;\n)?"
                     "\\1\t\tlv2:portProperty lv2:isSideChain ;\n" text "${text}")
string(REGEX REPLACE "(plug:input_group_([2-9]|[1-9][0-9]+)\n\ta pg:InputGroup ;\n)(\tpg:sideChainOf plug:input_group_1 ;\n)?"
                     "\\1\tpg:sideChainOf plug:input_group_1 ;\n" text "${text}")

# A sidechain's ports take the bus's name and their channel: JUCE writes "Audio In <n>" for every
# input port whatever its bus.
string(REGEX MATCHALL "plug:input_group_([2-9]|[1-9][0-9]+)\n\ta pg:InputGroup" sidechainGroups "${text}")

foreach(group IN LISTS sidechainGroups)
    string(REGEX MATCH "input_group_([0-9]+)" unused "${group}")
    set(number "${CMAKE_MATCH_1}")
    string(REGEX MATCH "${group} ;\n[^\"]*lv2:name \"([^\"]*)\"" unused "${text}")
    set(busName "${CMAKE_MATCH_1}")

    foreach(channel "left;Left" "right;Right")
        list(GET channel 0 designation)
        list(GET channel 1 channelName)
        string(REGEX REPLACE "lv2:name \"[^\"]*\" ;\n(\t\tpg:group plug:input_group_${number} ;\n(\t\tlv2:portProperty [^\n]*\n)*\t\tlv2:designation <[^>]*#${designation}>)"
                             "lv2:name \"${busName} ${channelName}\" ;\n\\1" text "${text}")
    endforeach()
endforeach()

# The plug-in's own description follows its URI; JUCE names only lv2:Plugin there.
string(REPLACE "\ta lv2:Plugin ;\n\tdoap:name" "\ta lv2:DynamicsPlugin , lv2:EQPlugin ;\n\tdoap:name" text "${text}")

if(NOT text MATCHES "doap:license")
    string(REGEX REPLACE "(\tdoap:description \"[^\"\n]*\" ;\n)" "\\1\tdoap:license <${licence}> ;\n" text "${text}")
endif()

# The maker's address: a URI without a scheme ("name@host") becomes mailto:name@host.
string(REGEX REPLACE "foaf:mbox <([^>:]+@[^>:]+)>" "foaf:mbox <mailto:\\1>" text "${text}")

if(text MATCHES "foaf:mbox <[^>:]*>")
    message(FATAL_ERROR "${dsp}: the maker's e-mail is still a relative URI; has JUCE changed how it writes the file?")
endif()

if(NOT sidechainGroups OR text MATCHES "lv2:name \"Audio In [0-9]+\" ;\n\t\tpg:group plug:input_group_([2-9]|[1-9][0-9]+) ;")
    message(FATAL_ERROR "${dsp}: could not name the sidechain's ports; has JUCE changed how it writes the file?")
endif()

foreach(expected "lv2:isSideChain" "lv2:DynamicsPlugin" "doap:license")
    if(NOT text MATCHES "${expected}")
        message(FATAL_ERROR "${dsp}: could not add ${expected}; has JUCE changed how it writes the file?")
    endif()
endforeach()

file(WRITE "${dsp}" "${text}")

# ---- ui.ttl --------------------------------------------------------------------------------------
set(ui "${BUNDLE}/ui.ttl")

if(EXISTS "${ui}")
    file(READ "${ui}" text)
    # The feature list: "\tlv2:optionalFeature\n\t\tui:resize ,\n\t\t..." loses its first entry.
    string(REPLACE "\tlv2:optionalFeature\n\t\tui:resize ,\n" "\tlv2:optionalFeature\n" text "${text}")

    if(text MATCHES "Feature[^;]*ui:resize[ ,;.\n]")
        message(FATAL_ERROR "${ui}: ui:resize is still listed as a feature; has JUCE changed how it writes the file?")
    endif()

    file(WRITE "${ui}" "${text}")
endif()
