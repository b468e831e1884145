#pragma once

/// What time means beyond the ends of a curve or clip. For a curve, every code but `Loop` and `PingPong` clamps.
enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };
