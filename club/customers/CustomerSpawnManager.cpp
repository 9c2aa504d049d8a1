/*
 * Gives other code access to the scene's spawn manager through SceneInstance.
 */
#include "club/customers/CustomerSpawnManager.h"

#include "engine/core/Singleton.h"

CustomerSpawnManager* CustomerSpawnManager::Instance() { return engine::SceneInstance<CustomerSpawnManager>::Get(); }
