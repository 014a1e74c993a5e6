#pragma once
// The sound bank and the travel art are made on worker threads, whose allocator pools keep the
// pages their drafts used after the results are handed over; this gives those pages back to the
// system so they do not stay in the game's resident memory for the whole session.
namespace Quill {

void ReleaseFreedMemory();

}  // namespace Quill
