#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

namespace quellix::testing {

// The child of `root` with the object name; fails the test loudly when there is none.
template <typename T> T* Find(const QObject* root, const QString& name) {
    T* found = root->findChild<T*>(name);
    if (!found) {
        ADD_FAILURE() << "no " << typeid(T).name() << " named " << name.toStdString();
        throw std::runtime_error("widget not found: " + name.toStdString());
    }
    return found;
}

} // namespace quellix::testing
