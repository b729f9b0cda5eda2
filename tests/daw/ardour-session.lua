-- The Ardour side of Voren's DAW test, run by Debian's headless Ardour 7 (ardour7-lua, Ardour's
-- luasession), one Ardour process per step: run-ardour-test.sh drives it and retries a step when
-- Ardour itself crashes (Ardour 7.3 now and then crashes inside its export code, with or without
-- a plug-in in the session).
--
--   create  SESSION_DIR SNAPSHOT LENGTH RATE
--           a new session with the stereo tracks "bass" and "kick"; prints one SOURCE line per
--           channel (fill-sources.py writes the test audio into those files)
--   setup   SESSION_DIR SNAPSHOT FORMAT PLUGIN_ID
--           Voren on "bass", a sidechain added the way a user adds one, fed by the "kick" track's
--           outputs (the kick no longer reaches the master bus); saved
--   case    SESSION_DIR SNAPSHOT FORMAT PLUGIN_ID OUT_DIR LENGTH NAME [SETTING ...]
--           loads the session, applies the settings in order and exports the master bus (the
--           processed bass) to OUT_DIR/NAME.wav. Settings:
--             Name=value      plain value of a Voren parameter, by its name (Amount=100, "High-Cut=250")
--             plugin=remove   Voren taken out, the kick disconnected: the dry reference
--             sc=off          the kick disconnected from the sidechain
--             sc=remove       the sidechain input removed altogether
--             host=deactivate Ardour deactivates the plug-in
--             host=disable    Ardour's bypass of the plug-in (PluginInsert enable(false))
--             preset=LABEL    a factory program, as the host's preset list loads it
--             dump=TAG        every parameter's value as Ardour reads it
--             save=1          saves the session after the export
-- FORMAT is LV2 or VST3. Results are tab-separated lines that start with RESULT.

local command = arg[1]
local EXPORT_PRESET = "0f3c9b1e-5a47-4d2b-8e6f-7a8b9c0d1e2f" -- float WAV, installed by run-ardour-test.sh

local function result(...)
  local fields = { "RESULT" }
  for _, v in ipairs({ ... }) do fields[#fields + 1] = tostring(v) end
  print(table.concat(fields, "\t"))
end

local function wait(seconds) ARDOUR.LuaAPI.usleep(math.floor(seconds * 1000000)) end

-------------------------------------------------------------------------------
-- Voren's parameters: name, minimum, maximum, and the skew of the range or "choice". A VST3 host
-- sets normalised values n = ((v - min) / (max - min)) ^ skew; an LV2 host sets plain values
-- (JUCE's LV2 parameters are patch:writable properties).
local PARAMETERS = {
  { "Amount", 0, 100, 1 },        { "Attack", 0.1, 200, 0.4 },     { "Release", 5, 2000, 0.35 },
  { "Low-Cut", 20, 20000, 0.25 }, { "High-Cut", 20, 20000, 0.25 }, { "Release Tilt", -100, 100, 1 },
  { "Mode", 0, 4, "choice" },     { "SC Listen", 0, 1, "choice" }, { "Engine", 0, 1, "choice" },
  { "Mix", 0, 100, 1 },           { "Perceptual (ISO 226)", 0, 1, "choice" }, { "Delta", 0, 1, "choice" },
  { "SC Trim", -24, 24, 1 },      { "Output", -12, 12, 1 },        { "Bypass", 0, 1, "choice" },
  { "Lookahead", 0, 50, 1, optional = true }, { "Focus", 0, 1, "choice", optional = true },
}
local RANGE = {}
for _, p in ipairs(PARAMETERS) do RANGE[p[1]] = { min = p[2], max = p[3], skew = p[4] } end

local function normalised(name, v)
  local r = RANGE[name]
  local x = (v - r.min) / (r.max - r.min)
  if r.skew == "choice" or x <= 0 then return math.max(0, x) end
  return x ^ r.skew
end

local function plain(name, n)
  local r = RANGE[name]
  if r.skew == "choice" then return r.min + n * (r.max - r.min) end
  if n <= 0 then return r.min end
  return r.min + (r.max - r.min) * n ^ (1 / r.skew)
end

local Controls = {}
Controls.__index = Controls

function Controls.new(processor, format)
  local self = setmetatable({ processor = processor, format = format, insert = processor:to_insert(), index = {}, control = {} }, Controls)
  self.plugin = self.insert:plugin(0)
  if format == "VST3" then
    for i = 0, self.plugin:parameter_count() - 1 do self.index[self.plugin:parameter_label(i)] = i end
  else
    local automatable = processor:to_automatable()
    for p in automatable:all_automatable_params():iter() do
      local control = automatable:automation_control(p, false)
      -- LV2 patch properties are PluginPropertyAutomation controls, for which Ardour 7.3's Lua
      -- has no constant: they are matched by label.
      if not control:isnil() and RANGE[control:desc().label] then self.control[control:desc().label] = control end
    end
  end
  for _, p in ipairs(PARAMETERS) do
    if not self:has(p[1]) and not p.optional then result("warning", "parameter not exposed by the host", p[1]) end
  end
  return self
end

function Controls:has(name) return self.index[name] ~= nil or self.control[name] ~= nil end

function Controls:set(name, v)
  assert(self:has(name), "the host shows no parameter " .. name)
  if self.format == "VST3" then
    if not ARDOUR.LuaAPI.set_processor_param(self.processor, self.index[name], normalised(name, v)) then
      result("warning", "set_processor_param failed", name, v)
    end
  else
    self.control[name]:set_value(v, PBD.GroupControlDisposition.NoGroup)
  end
end

function Controls:get(name)
  if self.format == "VST3" then
    return plain(name, ARDOUR.LuaAPI.get_processor_param(self.processor, self.index[name], false))
  end
  return self.control[name]:get_value()
end

function Controls:dump(tag)
  for _, p in ipairs(PARAMETERS) do
    if self:has(p[1]) then result("param", tag, p[1], string.format("%.3f", self:get(p[1]))) end
  end
end

-------------------------------------------------------------------------------
local function find_voren(route)
  local i = 0
  while true do
    local p = route:nth_plugin(i)
    if p:isnil() then return nil end
    if string.find(p:display_name(), "Voren") then return p end
    i = i + 1
  end
end

-- What Ardour made of Voren's inputs: its sidechain ports, which buffers feed pins 0 to 3, and
-- whether the kick's outputs reach the sidechain.
local function report_sidechain(insert, kick, tag)
  local audio = ARDOUR.DataType("audio")
  local map = insert:input_map(0)
  local sidechain = insert:sidechain_input()
  local ports = sidechain:isnil() and 0 or sidechain:n_ports():n_audio()
  local connected = {}
  for c = 0, ports - 1 do
    connected[#connected + 1] = tostring(kick:output():audio(math.min(c, 1)):connected_to(sidechain:audio(c):name()))
  end
  result("sidechain", tag, "ports=" .. ports, "pins=" .. map:get(audio, 0) .. "," .. map:get(audio, 1) .. ","
    .. map:get(audio, 2) .. "," .. map:get(audio, 3), "kick_connected=" .. table.concat(connected, ","))
end

local function export(out_dir, name, length)
  local e = Session:simple_export()
  if not e:set_preset(EXPORT_PRESET) then result("warning", "export preset not found", EXPORT_PRESET) end
  e:set_folder(out_dir)
  e:set_name(name)
  e:set_range(0, length)
  local t0 = ARDOUR.LuaAPI.monotonic_time()
  local ok = e:run_export()
  result("export", name, ok and "ok" or "FAILED", string.format("seconds=%.3f", (ARDOUR.LuaAPI.monotonic_time() - t0) / 1e6))
  return ok
end

-- Closes the session once Lua holds nothing of it any more. Ardour's objects that Lua still
-- references (routes, the plug-in, a finished export) are otherwise destroyed by Lua's garbage
-- collector after the session is gone, and their destructors then use freed memory (valgrind:
-- IO::~IO, SideChain::~SideChain, ~ExportProfileManager), which crashes Ardour now and then on
-- its way out. Every caller drops its references first.
function release_and_close()
  collectgarbage()
  collectgarbage()
  close_session()
end

-------------------------------------------------------------------------------
if command == "create" then
  local dir, snapshot, length, rate = arg[2], arg[3], tonumber(arg[4]), tonumber(arg[5])
  assert(create_session(dir, snapshot, rate), "create_session failed")
  for _, name in ipairs({ "bass", "kick" }) do
    Session:new_audio_track(2, 2, nil, 1, name, ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
  end
  -- Headless Lua cannot import files: the empty tracks are bounced to get real (silent) sources
  -- and whole-file regions, and the test audio is written into those files afterwards.
  for _, name in ipairs({ "bass", "kick" }) do
    local track = Session:route_by_name(name):to_track()
    local region = track:bounce_range(0, length, ARDOUR.InterThreadInfo(), ARDOUR.LuaAPI.nil_proc(), false, name .. "-src")
    assert(not region:isnil(), "bounce failed")
    for c = 0, region:to_audioregion():n_channels() - 1 do
      print("SOURCE " .. name .. " " .. c .. " " .. region:source(c):to_filesource():path())
    end
    track:playlist():add_region(region, Temporal.timepos_t(0), 1, false)
  end
  Session:save_state("", false, false, false, false, false)
  result("done", "create")
  release_and_close()
  return
end

local dir, snapshot, format, plugin_id = arg[2], arg[3], arg[4], arg[5]
assert(load_session(dir, snapshot), "load_session failed")
local bass = Session:route_by_name("bass")
local kick = Session:route_by_name("kick")
local audio = ARDOUR.DataType("audio")

if command == "setup" then
  local plugin_type = (format == "VST3") and ARDOUR.PluginType.VST3 or ARDOUR.PluginType.LV2
  local processor = ARDOUR.LuaAPI.new_plugin(Session, plugin_id, plugin_type, "")
  if processor:isnil() then result("load", "FAILED", format, plugin_id); close_session(); return end
  result("load", "ok", processor:display_name(), "index=" .. bass:add_processor_by_index(processor, 0, nil, true))
  local insert = processor:to_insert()
  local plugin = insert:plugin(0)
  for i = 0, 3 do
    local d = plugin:describe_io_port(audio, true, i)
    result("io_port", i, d.name, "is_sidechain=" .. tostring(d.is_sidechain), d.group_name)
  end
  -- What a user does: "add sidechain input" and connect the kick to it. No pin is mapped by
  -- hand: Ardour must find the plug-in's sidechain bus and feed it on its own.
  result("sidechain", "add_sidechain", tostring(bass:add_sidechain(processor)))
  local sidechain = insert:sidechain_input()
  kick:output():disconnect_all(nil) -- the kick feeds only the sidechain, not the master bus
  for c = 0, math.min(1, sidechain:n_ports():n_audio() - 1) do
    kick:output():audio(c):connect(sidechain:audio(c):name())
  end
  report_sidechain(insert, kick, "setup")
  wait(0.5)
  Controls.new(processor, format):dump("initial")
  result("latency", "setup", insert:signal_latency())
  Session:save_state("", false, false, false, false, false)
  result("done", "setup")
  processor, insert, plugin, sidechain = nil, nil, nil, nil
  bass, kick = nil, nil
  release_and_close()
  return
end

if command == "case" then
  local out_dir, length, name = arg[6], tonumber(arg[7]), arg[8]
  local processor = find_voren(bass)
  local insert, controls
  if processor then
    insert = processor:to_insert()
    controls = Controls.new(processor, format)
    report_sidechain(insert, kick, name)
  else
    result("warning", "no Voren on the bass track")
  end
  local save, changed = false, false
  for i = 9, #arg do
    local key, value = string.match(arg[i], "^([^=]+)=(.*)$")
    if key == "plugin" and value == "remove" then
      if processor then bass:remove_processor(processor, nil, true) end
      processor = nil
      kick:output():disconnect_all(nil)
    elseif key == "sc" and value == "off" then
      kick:output():disconnect_all(nil)
      report_sidechain(insert, kick, name .. ":sc_off")
    elseif key == "sc" and value == "remove" then
      kick:output():disconnect_all(nil)
      result("sidechain", name .. ":remove_sidechain", tostring(bass:remove_sidechain(processor)), "has_sidechain=" .. tostring(insert:has_sidechain()))
    elseif key == "host" and value == "deactivate" then
      insert:deactivate()
      result("host", "deactivate", "active=" .. tostring(processor:active()))
    elseif key == "host" and value == "disable" then
      insert:enable(false)
      result("host", "enable(false)", "enabled=" .. tostring(insert:enabled()), "active=" .. tostring(processor:active()))
    elseif key == "preset" then
      local preset = controls.plugin:preset_by_label(value)
      if preset == nil or preset.uri == "" then
        result("preset", value, "NOT FOUND")
      else
        result("preset", value, preset.uri, "load_preset=" .. tostring(controls.plugin:load_preset(preset)))
        changed = true
      end
    elseif key == "dump" then
      wait(0.5)
      controls:dump(value)
    elseif key == "save" then
      save = (value == "1")
    elseif RANGE[key] then
      controls:set(key, tonumber(value))
      changed = true
    else
      result("warning", "unknown setting", arg[i])
    end
  end
  wait(changed and 0.5 or 0.2) -- LV2's patch:Set reaches the plug-in asynchronously
  export(out_dir, name, length)
  -- The latency the export ran with: read before it, an LV2 plug-in's new latency (from a
  -- patch:Set) may not have reached Ardour yet on a loaded machine.
  if processor then result("latency", name, insert:signal_latency(), "route=" .. bass:signal_latency()) end
  if save then
    Session:save_state("", false, false, false, false, false)
    result("saved", name)
  end
  result("done", name)
  processor, insert, controls = nil, nil, nil
  bass, kick = nil, nil
  release_and_close()
  return
end

result("error", "unknown command", tostring(command))
