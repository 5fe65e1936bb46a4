// The output's writes, done by a thread of their own while the conversion
// goes on, so that writing one buffer overlaps converting the next. A few
// buffers of fixed size go back and forth between the two, so the memory in
// use stays the same however long the output grows. Whatever the thread
// meets, the conversion's thread reports: in the same place, with the same
// code, and with the output holding what the writes before stored.
#pragma once

#include <pthread.h>

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "converter/base/output_buffer.h"
#include "posix/full_write.h"

// Thread: the writes overlap the conversion. InTurn: each buffer is written
// when it is handed over, and the conversion waits for it. A writer that
// cannot start its thread writes in turn.
enum class WriterMode { Thread, InTurn };

// The mode velk is built with (the VELK_WRITER_THREAD build option).
WriterMode BuiltWriterMode();

class OutputWriter {
 public:
  // Writes to the open descriptor output, through write. Each buffer is
  // made with room for capacity bytes, so that filling it up to that never
  // moves it.
  OutputWriter(int output, std::size_t capacity, WriterMode mode, WriteCall write = &::write);
  ~OutputWriter();
  OutputWriter(const OutputWriter&) = delete;
  OutputWriter& operator=(const OutputWriter&) = delete;

  // The buffer the conversion appends to.
  OutputBuffer& Filling() { return buffers_[filling_]; }

  // Hands the filling buffer over to be written and makes an empty one the
  // filling one, waiting while every other buffer is still being written. A
  // write that has failed by then ends the run here.
  void Hand();

  // Writes what is left, the filling buffer last, and returns when all of
  // it is stored. A failed write ends the run here.
  void Finish();

  // Waits until what was handed over is written, and ends the run if a
  // write failed. Called before reporting a failure of some later step: in
  // the order of the program those writes came first, and so does their
  // failure. The thread stops here; a later Hand starts another.
  void WriteHanded();

 private:
  // One being filled, one being written and one to spare, so that either
  // side can run a buffer ahead while the other is held up. Two or four
  // measured alike within the noise of this machine.
  static constexpr std::size_t Buffers = 3;

  // Writes the filling buffer on the calling thread, and waits for it.
  void WriteInTurn();
  bool StartThread();
  void StopThread();
  static void* ThreadMain(void* writer);
  void WriteHandedBuffers();
  // What ends the run after the thread has stopped: the failure it met.
  [[noreturn]] void ReportFailure(std::uint16_t code);

  const int output_;
  const WriteCall write_;
  const std::size_t capacity_;
  WriterMode mode_;
  std::array<OutputBuffer, Buffers> buffers_;
  std::size_t filling_ = 0;  // the conversion's thread alone uses it
  bool threadRunning_ = false;
  pthread_t thread_{};

  // Shared with the thread, under mutex_. Buffer n (counting from 0) is
  // buffers_[n % Buffers]; the ones from written_ up to handed_ belong to
  // the thread, the filling one to the conversion.
  std::mutex mutex_;
  std::condition_variable handedOver_;  // the thread waits on it
  std::condition_variable writtenOut_;  // the conversion waits on it
  std::uint64_t handed_ = 0;
  std::uint64_t written_ = 0;  // or dropped, after a failure
  bool stopping_ = false;      // true from a stop until its thread has ended
  // 0 while every write succeeds; the first failure's code stays for good.
  std::uint16_t failureCode_ = 0;
  int failureReason_ = 0;  // the errno that made failureCode_
};
