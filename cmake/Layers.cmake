# The layers of src/, lowest first: one folder and one library each. A library may include and
# link only libraries listed before it, and of those only the ones it names in its DEPS.
# src/CMakeLists.txt builds the folders in this order, pf_library refuses a dependency that goes
# up, and tools/layers/check_layers.py reads this same list to check every #include and link.
# Folders that do not exist yet keep their place here.
set(PF_LAYERS
  # Our engine stand-in.
  platform/base         # log, clock, data tree, random source, type names
  platform/async        # coroutine tasks, main-thread scheduler, worker pool
  platform/engine       # scene objects, scenes, frame loop, app files, web requests
  platform/di           # containers, installers, signal bus
  platform/ui           # canvas, widgets, pointer routing, sprites, renderer
  platform/tween        # timers and tweens
  platform/content      # content by address, catalogs, downloads
  platform/audio        # sounds: SDL_mixer output, a silent device, sources and the mixer
  platform/automation   # scripted steps that drive the game like a player
  platform/backend      # the local cloud backend and the SDK stand-ins
  platform/story        # the story runtime: compiled ink stories and their conditions
  # The maker's framework: no game types.
  framework/core
  framework/data
  framework/ui
  framework/accounts
  framework/rewards
  # The game, one library per subsystem, each building on those before it.
  core
  accounts
  data
  ui
  rewards
  producers
  board
  orders
  tasks
  world
  hud                   # the head-up bars over the island and the board, which read every feature below
  tutorial
  shop
  purchases
  events
  community
  achievements
  collections
  social
  debug
  startup
)

# The library a layer's folder builds: platform/base -> platform_base, ui/framework ->
# framework_ui, board -> game_board.
function(pf_layer_library layer out)
  if(layer MATCHES "^platform/(.*)$")
    set(${out} platform_${CMAKE_MATCH_1} PARENT_SCOPE)
  elseif(layer MATCHES "^framework/(.*)$")
    set(${out} framework_${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    set(${out} game_${layer} PARENT_SCOPE)
  endif()
endfunction()
