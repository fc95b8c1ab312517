// The fitting layer links the engine and the platform layer below it.
#include "engine/records.h"
