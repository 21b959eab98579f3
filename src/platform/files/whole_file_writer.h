// Files the program writes are replaced whole or not at all.
//
// The contents go to a new temporary file in the target's own directory (so the rename stays on
// one file system), which is written, flushed to the disk and closed, each step checked, and only
// then renamed over the target: a reader sees the earlier file or the new one, never a part, and
// two runs writing the same path leave one run's file whole. A failure removes the temporary file
// and leaves any earlier file as it was. A target that is a symbolic link is followed, so the file
// it names is the one replaced. A target that exists but is no regular file (a directory, a FIFO,
// a device) is refused: nothing is written to it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dishaim {

// Replaces the file at `path` by `contents`. Gives nothing when it is written, else one line
// naming the file and the reason ("cannot write out.png: No space left on device").
std::optional<std::string> writeWholeFile(const std::string& path, std::string_view contents);

}  // namespace dishaim
