// Moving and rotating a building, its front road cell and its valid and invalid looks.

#include "city/buildings/BuildingHandler.h"

Dimension2D BuildingHandler::RotSize(eFacing facing) const {
  const Dimension2D size = Size();
  return facing == eFacing::South || facing == eFacing::North ? Dimension2D(size.y, size.x) : size;
}

void BuildingHandler::StartMove(engine::Vec3) {
  // PENDING(placement): the drag start: the move box, and state Moving with the state before remembered
}

void BuildingHandler::MoveTo(engine::Vec3, engine::Vec3, engine::Vec3) {
  // PENDING(placement): one drag step, snapped beside a road by the simulation
}

void BuildingHandler::EndMove() {
  // PENDING(placement): the drag end: the free-area test, the front cell and the build confirm panel
}

void BuildingHandler::SetNewTransform() {
  // PENDING(placement): commit the edited place and facing (the move command), or return to the stored place
}

void BuildingHandler::Rotate() {
  // PENDING(placement): the next facing beside a road
}

void BuildingHandler::CalcFrontPos() {
  // PENDING(placement): ConnectToRoad, FrontRoadGridPos and FrontPos from the front face's middle cell
}

void BuildingHandler::SaveCurPos() {
  // PENDING(placement): the held facing and the current corner into the record
}

void BuildingHandler::SetValidLooking() {
  // PENDING(placement): move box, outline and confirm button coloured by m_IsValidPos and ConnectToRoad
}

void BuildingHandler::AddMoveEffect() {
  // PENDING(placement): the city's shared move box over this building
}

void BuildingHandler::SetMoveEffectColor(bool) {
  // PENDING(placement): the move box green or red
}

void BuildingHandler::DelMoveEffect() {
  // PENDING(placement): the move box switched off
}
