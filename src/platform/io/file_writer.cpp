/*
 * Replaces files on one background thread per writer, fed through a single pending slot. Write
 * fills the slot and wakes Run, which swaps it into its own buffers, writes them with the mutex
 * released and then publishes the result for TakeResult. A registry of live writers lets FinishAll
 * wait for each of them.
 */
#include "platform/io/file_writer.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace ka {
namespace {

struct Writers {
  std::mutex mutex;
  std::vector<FileWriter*> all;
};

Writers& All() {
  static Writers writers;
  return writers;
}

}  // namespace

FileWriter::FileWriter() {
  const std::lock_guard lock(All().mutex);
  All().all.push_back(this);
}

FileWriter::~FileWriter() {
  {
    // Leaving the registry comes first, so FinishAll cannot reach a writer that is being torn
    // down.
    const std::lock_guard lock(All().mutex);
    std::erase(All().all, this);
  }
  {
    const std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _wake.notify_one();
  if (_thread.joinable()) _thread.join();
}

void FileWriter::Write(const std::string& path, std::string& text) {
  {
    const std::lock_guard lock(_mutex);
    if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
    if (_pending) ++_coalesced;
    _pendingPath.assign(path);
    // After a coalesced write the caller gets the superseded text back, so it must overwrite this
    // buffer, not append to it.
    std::swap(_pendingText, text);
    _pending = true;
  }
  _wake.notify_one();
}

void FileWriter::Finish() {
  std::unique_lock lock(_mutex);
  _idle.wait(lock, [this] { return !_pending && !_writing; });
}

void FileWriter::FinishAll() {
  const std::lock_guard lock(All().mutex);
  for (FileWriter* writer : All().all) writer->Finish();
}

bool FileWriter::TakeResult(std::string& path, Files::WriteResult& result) {
  if (!_hasResult.load(std::memory_order_acquire)) return false;  // the usual frame: no lock
  const std::lock_guard lock(_mutex);
  path.assign(_resultPath);
  result = _result;
  _hasResult.store(false, std::memory_order_relaxed);
  return true;
}

std::uint64_t FileWriter::written() const {
  const std::lock_guard lock(_mutex);
  return _written;
}

std::uint64_t FileWriter::coalesced() const {
  const std::lock_guard lock(_mutex);
  return _coalesced;
}

void FileWriter::Run() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _pending || _stopping; });
    if (!_pending) return;  // stopping, and everything handed over is written
    // The written buffer moves back into the pending slot for reuse. While _writing is set, the
    // thread uses the writing strings without the lock, so other methods must not touch them.
    std::swap(_writingPath, _pendingPath);
    std::swap(_writingText, _pendingText);
    _pending = false;
    _writing = true;
    lock.unlock();
    const Files::WriteResult result = Files::WriteAtomically(_writingPath, _writingText);
    lock.lock();
    _resultPath.assign(_writingPath);
    _result = result;
    _writing = false;
    ++_written;
    _hasResult.store(true, std::memory_order_release);
    if (!_pending) _idle.notify_all();
  }
}

}  // namespace ka
