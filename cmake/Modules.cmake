# The modules and what each one needs: one module per engine folder, so a module's name says what
# it holds. engine/ and sdk/ never depend on the game.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

# The object model with its maths and input: the frame loop reads input and both use the maths.
tollivex_module(engine_core DIRS engine/core engine/math engine/input
  DEPS nlohmann_json::nlohmann_json Threads::Threads)
tollivex_module(engine_device DIRS engine/device DEPS engine_core)
tollivex_module(engine_storage DIRS engine/storage DEPS engine_core)
tollivex_module(engine_audio DIRS engine/audio DEPS engine_core)
tollivex_module(engine_render DIRS engine/render DEPS engine_core engine_device)
tollivex_module(engine_ui DIRS engine/ui DEPS engine_core engine_device engine_render)
tollivex_module(engine_tween DIRS engine/tween DEPS engine_core engine_ui)
tollivex_module(engine_physics DIRS engine/physics
  DEPS engine_core engine_render engine_ui PkgConfig::BULLET)
tollivex_module(engine_nav DIRS engine/nav DEPS engine_core engine_physics Recast Detour DetourCrowd)
tollivex_module(engine_anim DIRS engine/anim DEPS engine_core engine_render engine_physics)
tollivex_module(engine_desktop DIRS engine/backend/desktop
  DEPS engine_core engine_device engine_storage engine_audio engine_render engine_ui
  PkgConfig::SDL2 imgui stb GL dl)
target_include_directories(engine_desktop PRIVATE /usr/include/imgui /usr/include/imgui/backends)
set(engine_all engine_core engine_device engine_storage engine_audio engine_render engine_ui
  engine_tween engine_physics engine_nav engine_anim)

# The outside services' stand-ins, then the game in its layers from the bottom up; a folder joins its
# module once it holds code.
tollivex_module(sdk DIRS sdk OPTIONAL DEPS ${engine_all})
# The in-house interface and utility library: its own tweens, presets, helpers, the platform bridge.
tollivex_module(uikit DIRS uikit DEPS engine_core engine_device engine_render engine_ui engine_physics)
tollivex_module(game DIRS core services meta minigames prototypes OPTIONAL DEPS ${engine_all} sdk uikit)
# The scene table, the one place that knows every scene; the program and the game's tests use it.
tollivex_module(app_scenes DIRS app/scenes DEPS game)
