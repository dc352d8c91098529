#pragma once
// Makes scene files able to use effects: registers the node types
// "effectsprite" and "effectlabel" and installs the effect hook that builds
// <effects> declarations. Safe to call more than once.
void registerEffects();
