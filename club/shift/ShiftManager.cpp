#include "club/shift/ShiftManager.h"

#include "engine/core/Singleton.h"

ShiftManager* ShiftManager::Instance() { return engine::SceneInstance<ShiftManager>::Get(); }
