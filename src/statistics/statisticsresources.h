#pragma once

// The pictures of the statistics charts (compiled into kelvane_statistics).
namespace StatisticsResources {
// Registers them; safe to call more than once. The chart tab calls it itself.
void init();
}
