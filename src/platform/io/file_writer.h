// FileWriter: replaces a file on a thread of its own, so the disk's fsyncs never hold a frame.
//
// The caller hands over a whole text and its path (Write); the thread replaces the file as
// Files::WriteAllText does (temp file, fsync, rename, folder fsync). A text handed over while the
// thread still writes the one before waits, and a newer one replaces it unwritten: writes that
// come faster than the disk coalesce, and the file always ends with the newest text.
//
// The thread owns only the file work on the texts it was handed. What a write met comes back
// through TakeResult on the caller's thread, which reports it (Files::Report): the log and the
// folders' failure memory are never touched from the thread.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "platform/io/files.h"

namespace ka {

class FileWriter {
 public:
  FileWriter();
  /// Finishes what was handed over, then stops the thread.
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  /// Hands `text` over to be written to `path`. `text` comes back holding a buffer the writer is
  /// done with, so a steady run of writes of one size allocates nothing. The thread starts with
  /// the first write.
  void Write(const std::string& path, std::string& text);
  /// Returns once everything handed over has been written (or has failed).
  void Finish();
  /// Finish on every writer there is (tests, before they read or remove a data folder).
  static void FinishAll();
  /// Whether a write finished since the last call; then `path` and `result` are the newest
  /// finished one's (its storage reused).
  bool TakeResult(std::string& path, Files::WriteResult& result);

  /// Texts written to their file, and texts replaced unwritten by a newer one.
  std::uint64_t written() const;
  std::uint64_t coalesced() const;

 private:
  void Run();

  mutable std::mutex _mutex;
  std::condition_variable _wake;  // a text is pending, or the writer stops
  std::condition_variable _idle;  // nothing pending and nothing being written
  std::thread _thread;
  std::string _pendingPath, _pendingText;
  std::string _writingPath, _writingText;  // the thread's own while _writing
  std::string _resultPath;
  Files::WriteResult _result;
  std::atomic<bool> _hasResult{false};
  bool _pending = false;
  bool _writing = false;
  bool _stopping = false;
  std::uint64_t _written = 0;
  std::uint64_t _coalesced = 0;
};

}  // namespace ka
