#pragma once

#include "win16/gdi/objects.h"

namespace win16 {
// The pixels a device context draws into: its window's top-level surface, or
// the bitmap selected into a memory context.
Surface* surfaceOf(const DeviceContext& dc);
}  // namespace win16
