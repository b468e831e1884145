-- What misuse.lua leaves alone: members that quit, block, or reach files or the network outside the scratch folder.
-- An entry is a type, or "Type.member".
return {
    "Engine.Application.Quit",
    "BootManager.DoQuitApplication",
    "UIBaseResFix.QuitWithFix",
    "CS_SdkBase.QuitApplication",
    -- A mainland init reply without a status quits.
    "CS_SdkCn.initCallBack",
    "CS_SdkCn_CPS.initCallBack",
    "CS_SdkCn_LY.initCallBack",
    -- Opens the store page in the system's browser.
    "BootManager.JumpAppStore",
}
