/*
 * Runs the player's quests, one at a time. Each cycle runs the delayed tasks, then either works on
 * the current quest or waits for a moment to offer a new one. A new quest comes from a region
 * request: startRequest picks the region, cycleNoQuest polls for its data and startQuest picks a
 * type and a cell. Quests end in complete, reached from cycleDestroy or from the handlers of the
 * other types. The quest itself is kept in the player, while the marker, the request and the
 * timers are kept here.
 */
#include "game/quests/QuestController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/resources/Template.h"
#include "game/core/Instance.h"
#include "game/core/PrefabCache.h"
#include "game/core/ProjectMath.h"
#include "game/objects/BaseObj.h"
#include "game/player/ResourcesObjBehaviour.h"
#include "game/presentation/Effects.h"
#include "game/presentation/Sounds.h"
#include "game/quests/QuestRadar.h"
#include "game/quests/QuestTargets.h"
#include "game/services/VellAnalytics.h"
#include "game/ui/dialogs/Bubble.h"
#include "game/ui/dialogs/Bubble2.h"
#include "game/ui/hud/Tip04.h"
#include "game/ui/texts/Texts.h"
#include "game/world/Chunk.h"
#include "game/world/ObjFactory.h"
#include "game/world/Region.h"

namespace {

using AC = ActiveCommunications;
constexpr float C = QuestController::C;
constexpr eng::Color kYellow{1.0f, 0.92f, 0.016f, 1.0f};
constexpr int kTypeRedraws = 20;
// Region draws before the list is walked in order instead (a scripted generator).
constexpr int kRegionDraws = 64;

Player& player() { return Instance::GET().player; }
// Draws come from drawsFrom when it is set, otherwise from the game's shared generator. The upper
// bound of range is exclusive: range(0, 4) below picks from four entries.
GameRandom& rnd() {
  Instance& in = Instance::GET();
  return in.questController.drawsFrom ? *in.questController.drawsFrom : in.random;
}
AC& communications() { return Instance::GET().activeCommunications; }

bool enemyNear(float dist) {
  const Player& p = player();
  for (const auto& obj : Instance::GET().gameData.nearestInteractable.get())
    if (obj->alliance == Alliance::ENEMY && !obj->isDeath && ProjectMath::getDistance(p.x, p.y, obj->x, obj->y) < dist)
      return true;
  return false;
}

// Measures a square around the player, not a circle as enemyNear does: a record 3 away on both
// axes passes a limit of 4, though its distance is about 4.24.
bool interactableNear(float dist) {
  const Player& p = player();
  for (const auto& obj : Instance::GET().gameData.nearestInteractable.get())
    if (!obj->isDeath && !obj->isPlayer && std::fabs(obj->x - p.x) < dist && std::fabs(obj->y - p.y) < dist)
      return true;
  return false;
}

const std::string& shortText(int type) {
  // The function returns a reference, so the empty text for unknown types must outlive the call.
  static const std::string none;
  switch (type) {
    case Quest::TYPE_SCOUT: return Texts::questShortScout;
    case Quest::TYPE_CHECKOUT: return Texts::questShortCheckout;
    case Quest::TYPE_DESTROY: return Texts::questShortDestroy;
    case Quest::TYPE_SOS_COMBAT: return Texts::questShortSosCombat;
    case Quest::TYPE_SOS_FIX: return Texts::questShortSosFix;
    default: return none;
  }
}

PrefabCache& targetPrefab() {
  static PrefabCache cache(QuestController::targetObjPrefab);
  return cache;
}

XY targetOf(const Quest& q) { return XY{q.targetX, q.targetY}; }

// Asked before searching the target: without its region a search finds nothing, which would look
// the same as an empty spot and lead to a second record being placed.
bool targetRegionLoaded(const Quest& q) {
  return Instance::GET().gameData.getRegionForPosition(q.targetX, q.targetY) != nullptr;
}

// A record of `type` at (x, y) with a random heading, put in the world.
std::shared_ptr<BaseObj> placeRecord(std::string_view type, float x, float y) {
  std::shared_ptr<BaseObj> obj = ObjFactory::create(type, x, y);
  if (!obj) return nullptr;
  obj->rotation = obj->originRotation = static_cast<float>(rnd().range(0, 360));
  return obj;
}

// Looks only in the chunk that holds the point and returns the first match. Dead records are
// returned too, which cycleDestroy relies on to notice a destroyed tower.
std::shared_ptr<BaseObj> findInPosition(float x, float y, bool enemyOnly) {
  Chunk* chunk = Instance::GET().gameData.getChunkForPosition(x, y);
  if (!chunk) return nullptr;
  for (const auto& obj : chunk->objects()) {
    if (obj->isMovable || (enemyOnly && obj->alliance != Alliance::ENEMY)) continue;
    if (std::fabs(obj->x - x) < QuestController::MAX_DIFF_FOR_SEARCH &&
        std::fabs(obj->y - y) < QuestController::MAX_DIFF_FOR_SEARCH)
      return obj;
  }
  return nullptr;
}

}  // namespace

QuestController::QuestController()
    : enemiesNearCheckSosCombat([] { return enemyNear(SOS_C_NO_ENEMY_DIST); }, 0.2f),
      enemiesNearCheckNewQuest([] { return enemyNear(NO_ENEMY_DIST); }, 0.2f),
      interactableNearCheckNewQuest([] { return interactableNear(NO_INTER_DIST); }, 0.23f) {}

QuestController::~QuestController() = default;

void QuestController::cycle() {
  // Goes backwards so that erasing a finished task doesn't shift the ones still to be visited.
  for (int i = static_cast<int>(delayedTasks.size()) - 1; i >= 0; --i) {
    delayedTasks[static_cast<size_t>(i)].cycle();
    if (delayedTasks[static_cast<size_t>(i)].isTaskDone()) delayedTasks.erase(delayedTasks.begin() + i);
  }
  if (player().currentQuest.type != Quest::TYPE_EMPTY) {
    cycleActive();
  } else {
    cycleNoQuest();
  }
}

// ---- Active quest -------------------------------------------------------------------

void QuestController::cycleActive() {
  const Player& p = player();
  const Quest& q = p.currentQuest;
  distCache = ProjectMath::getDistance(p.x, p.y, q.targetX, q.targetY);
  // The marker is made whenever it is missing, so it comes back after a scene change while the
  // quest is still active. Without an active scene the next frame tries again.
  if (!targetObj) {
    if (eng::Scene* scene = eng::SceneManager::activeScene())
      targetObj = eng::instantiate(targetPrefab().get(), *scene, {q.targetX, q.targetY}, 0.0f);
  }
  switch (q.type) {
    case Quest::TYPE_SCOUT:
      // The flag keeps the radar from being placed again on each frame spent in range;
      // onScoutRadarFinished clears it.
      if (distCache <= DIST_SCOUT && !scoutRadarPlaced) {
        QuestRadar::create(q.targetX, q.targetY);
        scoutRadarPlaced = true;
        QuestRadarNewSound::createIfNeeded(q.targetX, q.targetY);
      }
      break;
    case Quest::TYPE_CHECKOUT: offerPrompt(AC::QUEST_CHECKOUT, distCache <= DIST_CHECKOUT, targetOf(q)); break;
    case Quest::TYPE_DESTROY: cycleDestroy(distCache); break;
    case Quest::TYPE_SOS_COMBAT: cycleSosCombat(distCache); break;
    case Quest::TYPE_SOS_FIX: cycleSosFix(distCache); break;
    default: break;
  }
}

// Called every frame, so it changes the list only when the prompt's state differs from what
// nearness asks for.
void QuestController::offerPrompt(int kind, bool near, const XY& at) {
  AC& ac = communications();
  if (near) {
    if (!ac.isPossible(kind)) ac.addPossible(kind, at);
  } else if (ac.isPossible(kind)) {
    ac.removePossible(kind, at);
  }
}

// Has three cases: a living tower means wait, a dead one completes the quest, and none at all
// means placing one once the player is near. Distance limits only the placing, so a tower killed
// from afar still counts.
void QuestController::cycleDestroy(float dist) {
  const Quest& q = player().currentQuest;
  if (!targetRegionLoaded(q)) return;
  std::shared_ptr<BaseObj> tower = findUnmovableEnemyInPosition(q.targetX, q.targetY);
  if (tower) {
    if (!tower->isDeath) return;
    // Taken out of its chunk so that the wreck is not found at this spot again.
    removeAtTarget(tower);
    complete(10, 15, 2, 3);
    return;
  }
  if (dist > DIST_DESTROY) return;
  const int r = rnd().range(0, 3);
  const std::string_view type =
      r == 1 ? ObjFactory::ENEMY_ROCKET_TOWER : (r == 2 ? ObjFactory::ENEMY_150_TOWER : ObjFactory::ENEMY_TOWER_2);
  if (std::shared_ptr<BaseObj> obj = ObjFactory::create(type, q.targetX, q.targetY)) obj->updateBaseChunk(true);
}

void QuestController::cycleSosCombat(float dist) {
  Player& p = player();
  const Quest& q = p.currentQuest;
  if (!targetRegionLoaded(q)) return;
  if (!findUnmovableInPosition(q.targetX, q.targetY) && dist <= DIST_SOS_COMBAT) {
    if (auto ally = placeRecord(ObjFactory::BROKEN_TANK_01, q.targetX, q.targetY)) ally->updateBaseChunk(true);
  }
  // The player's text records that this quest's enemy was added. It is filled only after the enemy
  // was really placed, so a failed attempt is repeated, and it is cleared when the quest is
  // completed.
  if (p.sosCombatEnemyAddedType.empty() && dist < SOS_C_DIST_TO_ADD_ENEMY) {
    static constexpr std::string_view enemies[] = {"FF0002FF", "FF0003FF", "FF0005FF", "FF0008FF"};
    const std::string_view type = enemies[rnd().range(0, 4)];
    const float dx = p.x - q.targetX;
    const float dy = p.y - q.targetY;
    const float len = std::sqrt(dx * dx + dy * dy);
    // Points sideways from the line between target and player, on one side or the other by chance.
    // The length test avoids dividing by zero when the player stands exactly on the target.
    float a = (len > 0.0f ? std::atan2(dy / len, dx / len) : 0.0f) * ProjectMath::DEGREES_IN_RADIAN + 90.0f;
    if (rnd().range(0, 2) == 0) a -= 180.0f;
    if (!(a > 0.0f && a < 360.0f)) {
      while (a > 360.0f) a -= 360.0f;
      while (a < 0.0f) a += 360.0f;
    }
    // Snaps to the middle of a quarter circle. With the player straight along +x from the target,
    // the angle is 90 or -90; these become 135 and, by way of 270, 315.
    const float d = a < 90.0f ? 45.0f : (a < 180.0f ? 135.0f : (a < 270.0f ? 225.0f : 315.0f));
    const float rad = ProjectMath::toRadians(d);
    const float ex = q.targetX + 1.1f * C * std::cos(rad);
    const float ey = q.targetY + 1.1f * C * std::sin(rad);
    if (auto enemy = placeRecord(type, ex, ey)) {
      enemy->removeOnDeath = true;
      enemy->updateBaseChunk(true);
      ExplosionBoxTrash::create(ex, ey, 1.5f);
      p.sosCombatEnemyAddedType = std::string(type);
    }
  }
  enemiesNearCheckSosCombat.cycle();
  // The check looks for living enemies around the player, not around the target, so the prompt
  // waits until the player's surroundings are clear.
  const bool near = dist < SOS_C_DIST_TO_DIALOG && !enemiesNearCheckSosCombat.getResult();
  offerPrompt(AC::QUEST_SOS_COMBAT, near, targetOf(q));
}

void QuestController::cycleSosFix(float dist) {
  const Quest& q = player().currentQuest;
  if (targetRegionLoaded(q) && !findUnmovableInPosition(q.targetX, q.targetY) && dist <= SOS_FIX_DIST_TO_ADD) {
    if (auto ally = placeRecord(ObjFactory::BROKEN_TANK_02, q.targetX, q.targetY)) ally->updateBaseChunk(true);
  }
  // Runs even while the target's region is not loaded, so the prompt is still withdrawn when the
  // player drives away.
  offerPrompt(AC::QUEST_SOS_FIX, dist <= DIST_SOS_FIX, targetOf(q));
}

// ---- No quest -----------------------------------------------------------------------

bool QuestController::newQuestConditionsHold() {
  const AC& ac = communications();
  // Open or possible prompts also block a new quest, so a prompt left behind by an old quest would
  // hold up the next one.
  return Tip04::wasOpened() && withoutQuestTime >= delayToNextQuest && !enemiesNearCheckNewQuest.getResult() &&
         !interactableNearCheckNewQuest.getResult() && ac.possible.empty() && ac.openedNow.empty();
}

void QuestController::cycleNoQuest() {
  withoutQuestTime += eng::Time::deltaTime();
  enemiesNearCheckNewQuest.cycle();
  interactableNearCheckNewQuest.cycle();
  if (newQuestConditionsHold()) {
    newQuestConditionsDelay.up();
  } else {
    // One failed check starts the wait over and drops the request, even if its data has already
    // arrived.
    newQuestConditionsDelay.resetToZero();
    request.reset();
  }
  if (newQuestConditionsDelay.get() < 1.0f) return;
  if (!request) {
    startRequest();
    return;
  }
  const QuestRegionRequest::Data* data = request->get();
  if (!data) return;
  if (data->empty()) {
    // Nothing to offer there: the next frame asks another region.
    eng::Log::warning("No quest cells in region " + std::to_string(request->getRegionIndex().x) + "_" +
                      std::to_string(request->getRegionIndex().y));
    // The delay stays full, so a new request can start on the next frame. It will not pick this
    // region, which startRequest stored in lastRegionIndex.
    request.reset();
    return;
  }
  const XYInt region = request->getRegionIndex();
  // Copied because data points into the request, which is released on the next line.
  const QuestRegionRequest::Data regionQuests = *data;
  request.reset();
  startQuest(regionQuests, region);
}

void QuestController::startRequest() {
  const Player& p = player();
  const std::vector<XYInt>& list = QuestTargets::forArtifacts(static_cast<int>(p.artifacts.size()));
  const XYInt own{Region::getIndexForWorldPosition(p.x), Region::getIndexForWorldPosition(p.y)};
  // Leaves out the region asked last and the one the player is in.
  auto usable = [&](const XYInt& r) { return !(r == lastRegionIndex) && !(r == own); };
  std::optional<XYInt> chosen;
  for (int i = 0; i < kRegionDraws && !chosen; ++i) {
    const XYInt& r = list[static_cast<size_t>(rnd().range(0, static_cast<int>(list.size())))];
    if (usable(r)) chosen = r;
  }
  if (!chosen) {
    auto it = std::find_if(list.begin(), list.end(), usable);
    // With no usable region nothing is requested, and the next frame tries again while the
    // conditions hold.
    if (it == list.end()) return;
    chosen = *it;
  }
  request = std::make_unique<QuestRegionRequest>();
  request->load(chosen->x, chosen->y);
  lastRegionIndex = *chosen;
}

void QuestController::startQuest(const QuestRegionRequest::Data& data, const XYInt& region) {
  Player& p = player();
  // This clock runs only without a quest, so after completion it starts from 0 and measures the
  // pause until the next offer.
  withoutQuestTime = 0.0f;
  // Must come before the history is shifted, because it compares against the last two types. For
  // the same reason lastQuest2 takes the old value before lastQuest1 is overwritten.
  const int type = generateNextQuestType(data);
  p.lastQuest2 = p.lastQuest1;
  p.lastQuest1 = type;
  // Relies on data not being empty, which cycleNoQuest has checked: the chosen type then has an
  // entry in the region.
  const std::vector<XY>& cells = *QuestRegionRequest::cellsOf(data, type);
  const XY& cell = cells[static_cast<size_t>(rnd().range(0, static_cast<int>(cells.size())))];
  applyTargetXY(p.currentQuest, cell, region);
  p.currentQuest.type = type;
  Bubble2::create(p.x, p.y, kYellow, Texts::newQuest, 1.0f);
  const float x = p.x;
  const float y = p.y - 0.3f * C;
  // Position and type are captured by value, so the second bubble appears where the quest began
  // even if the player has moved on.
  delayedTasks.emplace_back([x, y, type] { Bubble2::create(x, y, kYellow, shortText(type), 0.75f); }, 0.5f);
  QuestNewSound::createIfNeeded(p.x, p.y);
}

int QuestController::generateNextQuestType(const QuestRegionRequest::Data& regionQuests) {
  const Player& p = player();
  // Gives 1 to 5, the range from TYPE_SCOUT to TYPE_SOS_FIX. If the last two were 3 and 1, the
  // redraws look for 2, 4 or 5; after 20 of them a repeat is accepted.
  int k = rnd().range(1, 6);
  for (int i = 0; i < kTypeRedraws && (k == p.lastQuest1 || k == p.lastQuest2); ++i) k = rnd().range(1, 6);
  if (QuestRegionRequest::cellsOf(regionQuests, k)) return k;
  eng::Log::warning("No quest type: " + std::to_string(k));
  // The region has no cells for the drawn type, so its first listed type is used, even if that
  // repeats a recent quest.
  return regionQuests.empty() ? k : regionQuests.front().first;
}

void QuestController::applyTargetXY(Quest& quest, const XY& target, const XYInt& region) {
  // Cells count from the region's own corner: cell 3.5 in region 2 becomes 3.5 * C plus two region
  // widths.
  quest.targetX = target.x * C + static_cast<float>(region.x) * static_cast<float>(Region::POINTS_IN_REGION);
  quest.targetY = target.y * C + static_cast<float>(region.y) * static_cast<float>(Region::POINTS_IN_REGION);
}

// ---- Completion ---------------------------------------------------------------------

void QuestController::complete(int resMin, int resMax, int techMin, int techMax) {
  showCommonDoneBubble();
  rewardWithBubble(resMin, resMax, techMin, techMax);
  increaseCounter();
  player().currentQuest.type = Quest::TYPE_EMPTY;
  resetTargetGameObj();
  defineDelayToNextQuest();
}

void QuestController::removeAtTarget(const std::shared_ptr<BaseObj>& obj) {
  if (!obj) return;
  obj->removeFromCurrentChunk();
  obj->destroy();
}

void QuestController::onScoutRadarFinished() {
  // Ignores a radar that finishes when no scout quest is active. The handlers below check their
  // type in the same way, so a second call gives no second reward.
  if (player().currentQuest.type != Quest::TYPE_SCOUT) return;
  complete(10, 12, 1, 2);
  scoutRadarPlaced = false;
}

void QuestController::onCheckoutCompleted() {
  const Quest& q = player().currentQuest;
  if (q.type != Quest::TYPE_CHECKOUT) return;
  complete(10, 15, 2, 3);
  // Needed here because cycleActive no longer runs for this quest and so can't withdraw the prompt
  // itself.
  communications().removePossible(AC::QUEST_CHECKOUT, targetOf(q));
}

void QuestController::onSosCombatCompleted() {
  Player& p = player();
  const Quest& q = p.currentQuest;
  if (q.type != Quest::TYPE_SOS_COMBAT) return;
  removeAtTarget(findUnmovableInPosition(q.targetX, q.targetY));
  complete(10, 15, 1, 2);
  communications().removePossible(AC::QUEST_SOS_COMBAT, targetOf(q));
  // Lets the next quest of this type add its enemy.
  p.sosCombatEnemyAddedType.clear();
}

void QuestController::onSosFixCompleted() {
  const Quest& q = player().currentQuest;
  if (q.type != Quest::TYPE_SOS_FIX) return;
  removeAtTarget(findUnmovableInPosition(q.targetX, q.targetY));
  complete(5, 10, 1, 2);
  communications().removePossible(AC::QUEST_SOS_FIX, targetOf(q));
}

void QuestController::showCommonDoneBubble() {
  const Player& p = player();
  Bubble2::create(p.x, p.y + 0.5f * C, eng::Color::white(), Texts::commonDone, 0.75f);
  TakeSound::createIfNeeded(p.x, p.y);
}

void QuestController::rewardWithBubble(int resMin, int resMax, int techMin, int techMax) {
  // The maximum is exclusive: 10 and 15 give 10 to 14, and 2 and 3 always give 2. An empty range
  // is logged and widened by one, so 5 and 5 gives 5.
  if (resMin >= resMax) {
    eng::Log::error("Wrong res max: " + std::to_string(resMax));
    resMax = resMin + 1;
  }
  if (techMin >= techMax) {
    eng::Log::error("Wrong tech max: " + std::to_string(techMax));
    techMax = techMin + 1;
  }
  Player& p = player();
  const int res = rnd().range(resMin, resMax);
  const int tech = rnd().range(techMin, techMax);
  // Credited at once; only the bubbles wait, so clearing the delayed tasks costs the player
  // nothing.
  p.resources += res;
  p.technology += tech;
  const float x = p.x;
  const float y = p.y;
  if (res > 0)
    delayedTasks.emplace_back(
        [x, y, res] { Bubble::create(x - 0.9f * C, y, ResourcesObjBehaviour::bubbleColor, std::to_string(res)); },
        0.5f);
  if (tech > 0)
    delayedTasks.emplace_back(
        [x, y, tech] {
          Bubble::create(x + 0.65f * C, y + 0.12f * C, ResTechObjBehaviour::bubbleColor, std::to_string(tech));
        },
        0.75f);
}

void QuestController::increaseCounter() {
  Player& p = player();
  ++p.completedQuests;
  ++inSessionCompletedQuests;
  // The player's total is reported at a few milestones, padded to two digits: quest_03, quest_10.
  // The session counter serves only the delay below.
  switch (p.completedQuests) {
    case 1:
    case 2:
    case 3:
    case 5: VellAnalytics::log("quest_0" + std::to_string(p.completedQuests)); break;
    case 10:
    case 20: VellAnalytics::log("quest_" + std::to_string(p.completedQuests)); break;
    default: break;
  }
}

void QuestController::defineDelayToNextQuest() {
  const int n = inSessionCompletedQuests;
  // The longer pause of 90 follows the 2nd, 5th, 8th and every third quest after that in a
  // session.
  delayToNextQuest = n > 0 && (n + 1) % 3 == 0 ? 90.0f : WITHOUT_QUEST_BASE_TIME;
  eng::Log::info("Quest delay: " + std::to_string(static_cast<int>(delayToNextQuest)));
}

void QuestController::resetTargetGameObj() {
  if (eng::GameObject* marker = targetObj.get()) eng::destroy(marker);
  targetObj.reset();
}

std::shared_ptr<BaseObj> QuestController::findUnmovableEnemyInPosition(float x, float y) {
  return findInPosition(x, y, true);
}

std::shared_ptr<BaseObj> QuestController::findUnmovableInPosition(float x, float y) {
  return findInPosition(x, y, false);
}

// Drops what belongs to the scene or is still pending. The quest stays in the player, so
// cycleActive can carry on with it and make a new marker.
void QuestController::onGameSceneDestroy() {
  resetTargetGameObj();
  delayedTasks.clear();
  request.reset();
}
