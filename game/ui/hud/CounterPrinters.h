// The heads-up counters: resources, technology, artifacts and defeated bosses. Each
// rewrites its label only when its number changes; the first frame always writes. In the
// levels game scene the resources and technology counters show what this level brought
// ("+ 12"), never the totals.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng::ui {
class Text;
}

class CounterPrinter : public eng::Component {
 public:
  eng::Ref<eng::ui::Text> text;
  int prevAssigned = -1;

  void awake() override;
  void update() override;

 protected:
  virtual int currentValue() const = 0;
  // The levels game scene shows the level's gain with "+ " in front.
  virtual bool isLevelGain() const { return false; }
};

class ResPrinter : public CounterPrinter {
 protected:
  int currentValue() const override;
  bool isLevelGain() const override;
};

class TechPrinter : public CounterPrinter {
 protected:
  int currentValue() const override;
  bool isLevelGain() const override;
};

class ArtifactsPrinter : public CounterPrinter {
 protected:
  int currentValue() const override;
};

class BossesCntPrinter : public CounterPrinter {
 protected:
  int currentValue() const override;
};
