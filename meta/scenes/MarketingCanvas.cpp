/*
 * Assembles the capture overlay as one canvas with a corner button and a hidden settings panel,
 * both driven by a single MTKCanvas component. Construction runs inside a world batch when a world
 * exists, and the component receives its input fields and panel before that batch ends. Presses
 * travel back to the component through a Ref held by the button handlers.
 */
#include "meta/scenes/MarketingCanvas.h"

#include "core/scenes/ShellCatalogue.h"
#include "core/scenes/ShellUi.h"
#include "engine/core/World.h"
#include "meta/MTKCanvas.h"
#include "meta/scenes/MetaControls.h"

namespace shell {

using engine::Color;
using engine::Vector2;
using engine::ui::InputField;

void BuildMarketingCanvas(bool isBuildMarketing) {
  engine::World* world = engine::World::current();
  // Every field is in place before the overlay wakes.
  if (world) world->BeginBatch();
  engine::ui::Canvas* canvas = MakeCanvas("MTKCanvas", kMarketingCanvasOrder);
  auto* overlay = canvas->gameObject()->AddComponent<MTKCanvas>();
  // Each handler copies this Ref and tests it on every press, so a press after the overlay is gone
  // does nothing.
  engine::Ref<MTKCanvas> self(overlay);
  engine::Transform* r = canvas->transform();

  // A faint button at the top edge: out of the way of captures, easy for the operator to find.
  auto* toggle = MakeButton("Btn_MKT", r, "MKT", Vector2(0, -45), Vector2(140, 64), Color(0.2f, 0.2f, 0.3f, 0.35f),
                            [self] {
                              if (self) self->OnChangeCanvas();
                            }, 34, Vector2(0.5f, 1));
  toggle->gameObject()->SetActive(isBuildMarketing);

  auto* panel = MakePanel("SettingObj", r, Vector2(0, -520), Vector2(820, 560), palette::panel, "ui_panel",
                          Vector2(0.5f, 1));
  engine::Transform* p = panel->transform();
  MakeLabel("Title", p, "Capture setup", 56, palette::title, Vector2(0, 210), Vector2(760, 90));
  auto* lvLabel = MakeLabel("LabelLvID", p, "Mini-game (0-8)", 44, palette::ink, Vector2(-190, 90), Vector2(380, 90));
  lvLabel->alignment = engine::ui::TextAnchor::MiddleLeft;
  // The range in the hint is display text. The integer content type governs what can be typed, not
  // how large the number is.
  overlay->txtLvID = MakeInputField("txtLvID", p, Vector2(200, 90), Vector2(300, 100), "0-8",
                                    InputField::ContentType::IntegerNumber);
  auto* seasonLabel = MakeLabel("LabelSession", p, "Season count", 44, palette::ink, Vector2(-190, -40),
                                Vector2(380, 90));
  seasonLabel->alignment = engine::ui::TextAnchor::MiddleLeft;
  overlay->txtsession = MakeInputField("txtsession", p, Vector2(200, -40), Vector2(300, 100), "0-12",
                                       InputField::ContentType::IntegerNumber);
  MakeButton("Btn_Select", p, "SELECT", Vector2(0, -180), Vector2(420, 120), palette::green, [self] {
    if (self) self->btnSelect();
  }, 56);
  // The component keeps the same object that is hidden on the next line, so showing that object
  // later brings back the title, fields and button together.
  overlay->SettingObj = PanelObject(panel);
  PanelObject(panel)->SetActive(false);
  if (world) world->EndBatch();
}

}  // namespace shell
