// The process's standard streams and the signals that would end it on a failed write.
//
// A run writes to files and to standard output, and every failed write is told in words with a
// status at the end, never by the process dying: a write to a closed pipe (SIGPIPE) or past the
// file size limit (SIGXFSZ) fails with its error instead, so the run still writes its dumps and
// says what was lost. A standard stream the process was started without (`>&-`) is held by
// /dev/null opened for reading only: a write to it fails (EBADF) and is told, and no file or
// connection the program opens later takes its number and receives what was meant for it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dishaim {

// Sets the above up; called first thing in main.
void prepareStandardStreams();

// Writes all of `text` to standard output. Gives nothing when it is written, else the line that
// says why not ("cannot write to standard output: Broken pipe").
std::optional<std::string> writeStandardOutput(std::string_view text);

// Writes all of `text` to standard error, at once (nothing is held back in a buffer). A failure
// there has nowhere to be told, so it is not.
void writeStandardError(std::string_view text);

// A run's standard output: what it writes there goes out whole, and the first write that fails
// is told on standard error, once; the writes after it are dropped.
class StandardOutput {
  public:
    void write(std::string_view text);
    bool failed() const { return failed_; }

  private:
    bool failed_ = false;
};

}  // namespace dishaim
