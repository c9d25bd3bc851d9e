#pragma once

#include <QTemporaryDir>

#include <memory>

namespace quellix {

// The user's runtime folder (XDG_RUNTIME_DIR) for a process that starts Qt's GUI libraries from a cron
// job, a container or another session without one. Qt would fall back to a folder of its own and
// say so on standard error, mixing its words into the command's output; instead the process gets a
// private folder (mode 0700) of its own for as long as this object lives. A runtime folder the
// session sets is kept as it is, and anything Qt finds wrong with it is still reported.
class RuntimeFolder {
public:
    RuntimeFolder();

private:
    std::unique_ptr<QTemporaryDir> m_private;
};

} // namespace quellix
