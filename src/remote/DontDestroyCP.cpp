/*
 * Asks the current engine, on waking, to keep this object when scenes load.
 */
#include "remote/DontDestroyCP.h"

#include "platform/core/Engine.h"

void DontDestroyCP::Awake() { eng::Engine::current().DontDestroyOnLoad(gameObject()); }
