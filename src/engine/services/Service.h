#pragma once

namespace engine {

// Base of every platform service. The frame loop calls Update once a frame (Services::Update), which is where
// services deliver what they have to report; a service with nothing to do per frame keeps the empty one.
class Service {
 public:
  virtual ~Service() = default;
  virtual void Update() {}
};

// Base of the stand-ins for services that a phone has and a desktop does not (store, adverts, ...). They work
// locally, send nothing anywhere, and tell the player and the log that they are stand-ins.
class StandIn {
 public:
  virtual ~StandIn() = default;
  // One line for the log and for the screens that show the service's answers.
  virtual const char* StandInNotice() const = 0;
};

}  // namespace engine
