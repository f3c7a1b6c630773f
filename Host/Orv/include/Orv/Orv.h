#pragma once

// Everything of the object library.
#include "Orv/Api.h"
#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"
#include "Orv/Format.h"
#include "Orv/Hash.h"
#include "Orv/Memory.h"
#include "Orv/Messages.h"
#include "Orv/Object.h"
#include "Orv/String.h"
