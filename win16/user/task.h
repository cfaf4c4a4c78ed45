#pragma once

namespace win16 {
// What Windows does when a task ends: its remaining windows are destroyed
// (so their WM_DESTROY handling runs) and its classes go.
void endTask();
}  // namespace win16
