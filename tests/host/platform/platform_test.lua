local t = require "testing"
local Host = CS.Engine.DesktopJavaHost
local Bridge = CS.AndroidHostBridge
local Manager = CS.SdkManager

local function bridge()
    Bridge.GenerateObject("AndroidHostBridge")
    return Bridge.Ins
end

local function manager()
    Manager.GenerateObject("SdkManager")
    return Manager.Ins
end

t.case("host messages that are not the SDK's reach the bound table", function()
    local b = bridge()
    local got = {}
    local table_ = {OnPay = function(self, args) got[#got + 1] = {self, args} end}
    local log = t.log(function() t.equal(b:Bind(table_), table_) end)
    t.contains(log, "No Function: Awake")
    b:Callback('{"function":"OnPay","args":"{\\"id\\":1}"}')
    t.equal(got, {{table_, '{"id":1}'}})
    log = t.log(function() b:Callback('{"args":"x"}') end)
    t.contains(log .. "\n", "[warning] No Function: \n")
    t.raises("Invalid value", b.Callback, b, "not json")
end)

t.case("the desktop host answers init with Permission on a later frame", function()
    Host.Reset()
    local b = bridge()
    local permitted = 0
    t.equal(b:AndroidInit(function() permitted = permitted + 1 end), 0)
    t.equal(permitted, 0)
    t.frames(2)
    t.equal(permitted, 1)
    t.equal(Host.messageTarget, "AndroidHostBridge")
end)

t.case("a mainland boot: permission, then the host's init reply, then the continuation", function()
    Host.Reset()
    local m = manager()
    m:InitOwnSDK()
    local steps = {}
    m:AndroidInit(function()
        steps[#steps + 1] = "permission"
        m:CheckInitUserAgreement(CS.Location.CN, function() steps[#steps + 1] = "started" end)
    end)
    t.wait(function() return #steps == 2 end, "the SDK step")
    t.equal(steps, {"permission", "started"})
    t.equal({m:GetSdkTag(), m:GetSdkChannelId(), m.PlatformSDK:GetSDKName()}, {"vosacn", "", "CS_SdkCn"})
    t.equal(m.SdkCommon.gameObject.name, "OwnSDK")
end)

t.case("generic Java accessors pass the host's failures on as errors", function()
    Host.Reset()
    local handle = CS.Engine.AndroidJavaObject.FindClass("com.plorvat.common.CommonMethod")
    t.equal(Bridge.CallBoolStatic(handle, "checkEmulator", {}), false)
    t.raises("NoSuchMethodError", Bridge.CallIntStatic, handle, "absent", {})
    t.raises("NoSuchFieldError", Bridge.GetIntStatic, handle, "count")
    Host.SetFailure("com.plorvat.common.CommonMethod", "checkEmulator", "java.lang.IllegalStateException: off")
    t.raises("IllegalStateException: off", Bridge.CallBoolStatic, handle, "checkEmulator", {})
    Host.RemoveClass("com.plorvat.common.CommonMethod")
    t.equal(CS.Engine.AndroidJavaObject.FindClass("com.plorvat.common.CommonMethod"), nil)
end)

t.case("SDK messages name the function of the bound table", function()
    local got
    local sdk = CS.BridgeSdk.GenerateBhvr("BridgeSdk", {OnLogin = function(self, text) got = text end})
    local message = '{"SdkCallAction":"OnLogin","user":"\u{1F600}"}'
    sdk:Object2Engine(message)
    t.equal(got, message)
    local log = t.log(function() sdk:Object2Engine('{"user":1}') end)
    t.contains(log .. "\n", "[error] No Function: \n")
    sdk:Object2Engine("")
end)

t.case("agreement flags: only 1 is accepted, and only a change is written", function()
    local Prefs, Util = CS.Engine.PlayerPrefs, CS.UserAgreementUtil
    Prefs.SetInt(Util.UserAgreementStateKey, 2)
    Prefs.SetInt(Util.PrivacyPolicyStateKey, 1)
    t.equal({Util.isUserAgreementRead, Util.isPrivacyPolicyRead}, {false, true})
    Prefs.SetInt(Util.PrivacyPolicyStateKey, 7)
    Util.isPrivacyPolicyRead = true
    t.equal(Prefs.GetInt(Util.PrivacyPolicyStateKey), 7, "an unchanged flag writes nothing")
    Util.isPrivacyPolicyRead = false
    t.equal(Prefs.GetInt(Util.PrivacyPolicyStateKey), 0)
    Util.isUserAgreementRead = true
    Util.isPrivacyPolicyRead = true
    local ran = 0
    Util.CheckRead(function() ran = ran + 1 end)
    t.equal(ran, 1)
end)

t.run()
