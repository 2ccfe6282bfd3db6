/*
 * Declares the entry points of the cases, which share one signature so that the table in cases.cpp
 * can hold them together.
 */
#pragma once
// The cases, one file each.

#include "validator.h"

namespace validator {

void LoadUnload(const Run& run, Report& report);
void CreateDestroy(const Run& run, Report& report);
void PropertyFuzz(const Run& run, Report& report);
void HostState(const Run& run, Report& report);
void TwoPanes(const Run& run, Report& report);
void FullAtlas(const Run& run, Report& report);
void SceneFuzz(const Run& run, Report& report);

} // namespace validator
