// Reload rules of weapons: a plain interval, a magazine with a burst and a full refill,
// and (for mine layers) a distance to drive between two mines.
#pragma once

#include <cstdint>

class ReloaderContract {
 public:
  virtual ~ReloaderContract() = default;
  virtual bool isReloaded() const = 0;
  virtual void cycle(float deltaTime) = 0;
  virtual void onShoot() = 0;
};

// Loaded once reloadTime seconds have passed since the last shot; starts unloaded.
class Reloader : public ReloaderContract {
 public:
  explicit Reloader(float reloadTime) : reloadTime(reloadTime) {}

  bool isReloaded() const override { return reloadTime <= reloaded; }
  void cycle(float deltaTime) override { reloaded += deltaTime; }
  void onShoot() override { reloaded = 0.0f; }
  void setReloadProgressTime(float value) { reloaded = value; }
  float getProgress() const { return reloaded; }

  float reloadTime;
  float reloaded = 0.0f;
};

// A burst of capacityFull shots reloadTimeOne apart; refills completely once no shot
// has been fired for reloadTimeFull. Starts empty.
class MagazineReloader : public ReloaderContract {
 public:
  MagazineReloader(float reloadTimeOne, float reloadTimeFull, int32_t capacityFull)
      : reloadTimeOne(reloadTimeOne), reloadTimeFull(reloadTimeFull), capacityFull(capacityFull) {}

  bool isReloaded() const override { return capacityCurrent > 0 && reloaded >= reloadTimeOne; }
  void cycle(float deltaTime) override;
  void onShoot() override;

  float reloadTimeOne;
  float reloadTimeFull;
  int32_t capacityFull;
  int32_t capacityCurrent = 0;
  float reloaded = 0.0f;
};

// Loaded once the carrier has driven distToReload (Manhattan) since the last reset.
class DistanceReloader {
 public:
  explicit DistanceReloader(float distToReload) : distToReload(distToReload) {}

  void cycle(float x, float y);
  void reset(float x, float y);
  bool isReloaded() const { return reloaded; }

  float distToReload;
  float xPrev = 0.0f;
  float yPrev = 0.0f;
  bool reloaded = false;
  float traveledDist = 0.0f;
};
