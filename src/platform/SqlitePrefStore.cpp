#include "PrefStore.h"
#include "Log.h"

namespace eng {
// Placeholder until the SQLite store lands.
std::unique_ptr<PrefStore> PrefStore::open(const std::string&, Log&) { return inMemory(); }
}  // namespace eng
