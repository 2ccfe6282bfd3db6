#pragma once
// The host SDK, as a plug-in includes it.

#include "fbtypes.h"
#include "fbtime.h"
#include "fbplug.h"
#include "fbproperty.h"
#include "fbcomponent.h"
#include "fbevent.h"
#include "fbsystem.h"
#include "fbfbxobject.h"
#include "fbshader.h"
#include "fblayout.h"
#include "fblibrary.h"
