// Every subsystem's object types, for code that reaches all of them (the
// tests).
#pragma once

#include "ads/types.hpp"
#include "core/object_types.hpp"
#include "navigation/types.hpp"
#include "quran/types.hpp"
#include "screens/types.hpp"
#include "settings/types.hpp"
#include "timetable/types.hpp"
