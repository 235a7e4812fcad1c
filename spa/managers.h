// The managers the spa activity talks to.
#pragma once
#include "audio/sound_manager.h"
#include "core/game_manager_vellin.h"
#include "core/menu_manager_vellin.h"
