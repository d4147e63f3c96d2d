#pragma once
// All of the framework's collections.

#include "framework/CollectionsArray.h"
#include "framework/CollectionsList.h"
#include "framework/CollectionsMap.h"
