#pragma once

namespace AllocatorTuning {

// Answers of thousands of records take megabytes per request. By default the
// C library serves such blocks from fresh pages and gives them back to the
// system when they are freed, so every large answer pays page faults again;
// on virtual machines those cost more than encoding and decoding together
// (a 10,000-device list: about 60 ms against 12 ms). Programs call this first
// thing in main() to keep freed memory for reuse instead, in two arenas
// shared by all threads.
void keepFreedMemory();

// Gives the freed memory the allocator keeps back to the system (its pages,
// not its address space). A page that stays open for hours and plays live
// video would otherwise keep resident the peak of every burst of stream
// buffers. It walks every free block under the arenas' locks: call it off
// the GUI thread, at a steady moment, no more often than every few seconds.
void releaseFreedMemory();

} // namespace AllocatorTuning
