/*
 * Sets XDG_RUNTIME_DIR to a private temporary folder only when it is unset or empty; QTemporaryDir
 * removes that folder with this object.
 */
#include "cli/RuntimeFolder.h"

#include <QDir>
#include <QFile>

namespace quellix {

RuntimeFolder::RuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    m_private = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/quellix-runtime-XXXXXX");
    if (m_private->isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_private->path()));
}

} // namespace quellix
