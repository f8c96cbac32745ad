#pragma once
// The two colouring drawings, each with the plan of its built-in painting.
#include "Drawing.h"
#include "LineArt.h"

LineArt DrawSpring();
DrawingPlan SpringPlan();

LineArt DrawBeetle();
DrawingPlan BeetlePlan();
