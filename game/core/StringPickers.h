// Pickers over a list of kind strings: at random, or in turn from the first.
#pragma once

#include <string>
#include <vector>

class GameRandom;

class RandomGet {
 public:
  RandomGet(std::vector<std::string> list, GameRandom& rnd) : list(std::move(list)), rnd(rnd) {}
  // An empty list gives an empty string.
  std::string get();

 private:
  std::vector<std::string> list;
  GameRandom& rnd;
};

class SequentialGet {
 public:
  explicit SequentialGet(std::vector<std::string> list) : list(std::move(list)) {}
  // An empty list gives an empty string.
  std::string get();

 private:
  std::vector<std::string> list;
  int counter = -1;
};
