-- What misuse.lua leaves alone: members that quit, block, or reach files or the network outside the scratch folder.
-- An entry is a type, or "Type.member".
return {
    "Engine.Application.Quit",
}
