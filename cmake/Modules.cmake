# The modules and what each one needs. engine/ and sdk/ never depend on the game.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

tollivex_module(engine_core
  DIRS engine/core engine/math engine/storage engine/device engine/input engine/backend/headless
  DEPS nlohmann_json::nlohmann_json Threads::Threads)
tollivex_module(engine_render DIRS engine/render engine/audio DEPS engine_core)
tollivex_module(engine_ui DIRS engine/ui engine/tween DEPS engine_core engine_render)
tollivex_module(engine_physics DIRS engine/physics engine/nav
  DEPS engine_core engine_render engine_ui PkgConfig::BULLET Recast Detour DetourCrowd)
tollivex_module(engine_anim DIRS engine/anim DEPS engine_core engine_render engine_physics)
tollivex_module(engine_desktop DIRS engine/backend/desktop
  DEPS engine_core engine_render engine_ui engine_physics engine_anim PkgConfig::SDL2 imgui stb GL dl)
target_include_directories(engine_desktop PRIVATE /usr/include/imgui /usr/include/imgui/backends)
tollivex_module(sdk DIRS sdk DEPS engine_core engine_ui engine_render)
# The game: the shell and every mini-game.
tollivex_module(game DIRS core services meta uikit prototypes minigames
  DEPS engine_core engine_render engine_ui engine_physics engine_anim sdk)
