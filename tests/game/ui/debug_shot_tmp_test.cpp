/*
 * Draws four screens in one headless scene and saves each as a picture in /tmp: the screen tint
 * with the debug tools, the open debug panel, and the player-destroyed dialog with the simulated
 * ads first in their reset state and then not ready. Creating the backend is the one step that is
 * asserted; the pictures are there to be looked at. The stages share the scene and the global
 * settings, so they depend on their order, and each removes what should not show in the next
 * picture.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/platform/System.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Template.h"
#include "engine/ui/UiComponents.h"
#include "game/GameComponents.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/core/Settings.h"
#include "game/ui/DebugPanelInvoker.h"
#include "game/ui/PlayerDestroyedDialogUpdater.h"
#include "game/services/MonetisationController.h"
#include "game/player/PlayerVehicle.h"
#include "game/world/ObjFactory.h"
#include "game/combat/BaseObj.h"
#include "game/services/AdsSimulation.h"
#include "support/EngineFixture.h"

class DebugShotTmp : public EngineFixture {};

TEST_F(DebugShotTmp, Shot) {
  eng::ui::registerUiComponents();
  eng::registerRenderComponents();
  registerGameComponents();
  Instance::resetForTests();
  auto backend = eng::HeadlessBackend::create({.headless = true, .width = 1280, .height = 720});
  ASSERT_TRUE(backend);
  auto* camera = scene().createObject("camera")->addComponent<eng::Camera>();
  camera->orthographicSize = 360.0f;
  camera->backgroundColor = {0.35f, 0.5f, 0.3f, 1.0f};
  BuildConfig::IS_FULL_RELEASE = false;
  Settings::showFps = true;
  eng::instantiate("prefabs/Canvas Screen Tint", scene());
  eng::instantiate("prefabs/Canvas Debug Tools", scene());
  Instance::GET().player.screenTintTime = 5.0f;
  Instance::GET().player.screenTintColor = {0.8f, 0.3f, 0.0f, 1.0f};
  // Half a second at 60 frames per second, well within the 5 set as the tint time, so the tint is
  // still showing when the picture is taken.
  frames(30);
  backend->render();
  backend->saveScreenshot("/tmp/death_tint.png");
  DebugPanelInvoker::openDebugPanel();
  frames(2);
  backend->render();
  backend->saveScreenshot("/tmp/death_debug.png");
  eng::destroy(eng::findObject("Canvas Debug Panel(Clone)"));
  eng::Screen::setSize(1280, 720);
  eng::GameObject* root = scene().createObject("player-vehicle");
  auto* vehicle = root->addComponent<PlayerVehicle>();
  auto record = ObjFactory::create(ObjFactory::PLAYER, 0, 0);
  // The record and the component are linked by hand, and the record is filled in before attach()
  // receives it.
  record->isPlayer = true;
  record->gameObj = root;
  record->baseBehavoiur = vehicle;
  vehicle->attach(record);
  frames(2);
  AdsSimulation::resetSettings();
  auto updater = PlayerDestroyedDialogUpdater::create([] {});
  frames(100);
  backend->render();
  backend->saveScreenshot("/tmp/death_dialog.png");
  // The flag changes before the second dialog is created, and the first dialog is destroyed with a
  // frame to go, so the last picture holds one dialog.
  AdsSimulation::settings().ready = false;
  eng::destroy(eng::findObject("Canvas Info 2(Clone)"));
  frame();
  auto updater2 = PlayerDestroyedDialogUpdater::create([] {});
  frames(3);
  backend->render();
  backend->saveScreenshot("/tmp/death_dialog2.png");
  AdsSimulation::resetSettings();
  BuildConfig::reset();
  Settings::reset();
}
