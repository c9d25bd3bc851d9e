#pragma once

#include "shell/InstanceChannel.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <chrono>
#include <future>

namespace quellix::testing {

// A second start handing its files over. It blocks while it waits for the answer, so it runs on its
// own thread while this thread's event loop serves the request, as the running program's does.
inline QString HandOverWhileServing(const QString& socketPath, const QStringList& files,
                                    std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    auto result = std::async(std::launch::async, [&] { return HandOverFiles(socketPath, files, timeout); });
    while (result.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return result.get();
}

} // namespace quellix::testing
