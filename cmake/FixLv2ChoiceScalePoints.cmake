# cmake -DTTL=<bundle>/dsp.ttl -P FixLv2ChoiceScalePoints.cmake
#
# JUCE 7.0.5's LV2 client writes the scale points of a choice parameter at normalised positions
# (i / (n - 1)) while its lv2:minimum and lv2:maximum give the plain range, and it reads the value
# a host sends as plain. This puts point i of every such parameter at minimum + i.

file(READ "${TTL}" text)
# One list entry per line: semicolons and brackets would split or join entries.
string(REPLACE ";" "<semicolon>" text "${text}")
string(REPLACE "[" "<open>" text "${text}")
string(REPLACE "]" "<close>" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

set(result "")
set(minimum 0)
set(maximum 1)
set(point 0)

foreach(line IN LISTS lines)
    if(line MATCHES "^plug:")
        set(minimum 0)
        set(maximum 1)
        set(point 0)
    elseif(line MATCHES "lv2:minimum ([-0-9.]+)")
        set(minimum "${CMAKE_MATCH_1}")
    elseif(line MATCHES "lv2:maximum ([-0-9.]+)")
        set(maximum "${CMAKE_MATCH_1}")
    elseif(line MATCHES "rdf:value " AND minimum MATCHES "^-?[0-9]+$" AND maximum MATCHES "^-?[0-9]+$")
        math(EXPR span "${maximum} - ${minimum}")
        if(span GREATER 1 AND line MATCHES "^(.*rdf:value )[-0-9.e]+( <semicolon>.*)$")
            math(EXPR value "${minimum} + ${point}")
            set(line "${CMAKE_MATCH_1}${value}${CMAKE_MATCH_2}")
            math(EXPR point "${point} + 1")
        endif()
    endif()
    list(APPEND result "${line}")
endforeach()

string(REPLACE ";" "\n" text "${result}")
string(REPLACE "<semicolon>" ";" text "${text}")
string(REPLACE "<open>" "[" text "${text}")
string(REPLACE "<close>" "]" text "${text}")
file(WRITE "${TTL}" "${text}")
