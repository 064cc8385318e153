#pragma once
// The message routines every screen uses, by family: console text, waits, dialogs, program end.
#include "game/core/console.h"
#include "game/core/dialogs.h"
#include "game/core/program_end.h"
#include "game/core/waits.h"
