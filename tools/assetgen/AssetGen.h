#pragma once

// The generator of the program's own pictures. Each group of assets lives in
// its own file and registers itself; scripts/gen-assets.sh runs them all.

#include <QString>

namespace AssetGen {

using Generator = void (*)(const QString &repoRoot);

struct Register {
    Register(const char *name, Generator fn);
};

} // namespace AssetGen
