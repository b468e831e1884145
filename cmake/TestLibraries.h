// Precompiled for every test.
#pragma once

#include "StandardLibrary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
