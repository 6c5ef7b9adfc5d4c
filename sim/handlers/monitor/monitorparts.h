#pragma once

// The monitor area's parts, one file each.

class SimHandlerRegistry;

// groupfigures.cpp: today's figures of person groups.
void registerGroupFigures(SimHandlerRegistry &registry);
