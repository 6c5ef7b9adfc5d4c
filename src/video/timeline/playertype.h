#pragma once

// The players' kind, as the timeline's stop request names it. Declared
// here until the client library's players define it.
enum PlayerType : int;
