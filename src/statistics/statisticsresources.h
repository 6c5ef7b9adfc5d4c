#pragma once

// The pictures of the statistics charts (src/statistics/images/, compiled
// into the client library's pictures).
namespace StatisticsResources {
// Registers them; safe to call more than once. The chart tab calls it itself.
void init();
}
