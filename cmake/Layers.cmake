# The layers of src/, lowest first: one folder and one library each. A library may include and
# link only libraries of the layers before it, and of those only the ones it names in its DEPS.
#
# Each entry is a tier. Features that do not use each other share one, written as one entry with
# their folders joined by "|" (shop|events|social): they are siblings, and a layer may use only
# layers of earlier tiers, never a sibling of its own. The list read in order, each tier's
# siblings as written, is the order the folders build in (pf_add_layers) and the order the
# start-up is handed the game's layers in (pf_game_layers).
#
# src/CMakeLists.txt builds the folders in this order, pf_library refuses a dependency on a layer
# that is not of an earlier tier, and tools/layers/check_layers.py reads these same lists to check
# every #include, link and namespace. Folders that do not exist yet keep their place here.
#
# A layer's library and namespace follow from its folder:
#
#   platform/<name>    platform_<name>    the namespaces of PF_PLATFORM_NAMESPACES below
#   framework/<area>   framework_<area>   Pebblefen::Framework::<Area>
#   <folder>           game_<folder>      Pebblefen::<Folder>          (board: Pebblefen::Board)
#
# (<Area> and <Folder> with the first letter upper-cased: ui -> Ui, hud -> Hud). Every namespace a
# file of the folder opens is its layer's or one nested in it (Pebblefen::Board::Detail). Allowed
# everywhere besides: anonymous namespaces, std (specialisations of the standard templates),
# namespace aliases, and blocks that only forward-declare classes of a layer the file may use
# (namespace Engine { class GameObject; }). A layer's folder may lie inside another layer's folder
# only when it is above that layer.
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
  framework/rewards
  framework/accounts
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
  tutorial
  shop|events|social                              # the features that stand alone
  purchases|community|achievements|collections    # purchases on the shop, the others on events
  debug
  hud                   # the head-up bars over the island and the board, which read every feature
  startup
)

# The namespaces each folder of our engine stand-in opens, "folder=Name[,Name...]": it keeps the
# short names of what it stands in for, and several folders share Engine.
set(PF_PLATFORM_NAMESPACES
  platform/base=Engine
  platform/async=Async
  platform/engine=Engine
  platform/di=Di
  platform/ui=Engine
  platform/tween=Engine
  platform/content=Engine
  platform/audio=Engine
  platform/automation=Automation
  platform/backend=Backend
  platform/story=Story
)

# pf_layer_order(OUT): every layer, lowest first, the tiers flattened (each tier's siblings in
# their written order). Fails on a layer listed twice or an empty place in a tier.
function(pf_layer_order out)
  set(layers)
  foreach(tier ${PF_LAYERS})
    if(tier MATCHES "^\\||\\|\\||\\|$")
      message(FATAL_ERROR "cmake/Layers.cmake: the tier '${tier}' has an empty place")
    endif()
    string(REPLACE "|" ";" siblings "${tier}")
    foreach(layer ${siblings})
      if(layer IN_LIST layers)
        message(FATAL_ERROR "cmake/Layers.cmake lists ${layer} twice")
      endif()
      list(APPEND layers ${layer})
    endforeach()
  endforeach()
  set(${out} ${layers} PARENT_SCOPE)
endfunction()

# pf_layer_tier(LAYER OUT): the number of LAYER's tier, 0 for the lowest; -1 for no layer. A layer
# may use the layers of lower numbers only.
function(pf_layer_tier layer out)
  set(number 0)
  foreach(tier ${PF_LAYERS})
    string(REPLACE "|" ";" siblings "${tier}")
    if(layer IN_LIST siblings)
      set(${out} ${number} PARENT_SCOPE)
      return()
    endif()
    math(EXPR number "${number} + 1")
  endforeach()
  set(${out} -1 PARENT_SCOPE)
endfunction()

# pf_layer_folder(LAYER OUT): the folder below src/ that holds LAYER: its own path.
function(pf_layer_folder layer out)
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

# pf_layer_library(LAYER OUT): the library LAYER's folder builds: platform/base -> platform_base,
# framework/ui -> framework_ui, board -> game_board.
function(pf_layer_library layer out)
  if(layer MATCHES "\\|")
    message(FATAL_ERROR "${layer} is a tier of cmake/Layers.cmake: name one of its layers")
  endif()
  if(layer MATCHES "^(platform|framework)/(.*)$")
    set(lib ${CMAKE_MATCH_1}_${CMAKE_MATCH_2})
  else()
    string(REPLACE "/" "_" lib game_${layer})
  endif()
  set(${out} ${lib} PARENT_SCOPE)
endfunction()

# pf_layer_namespace(LAYER OUT): the namespace(s) of LAYER's files: Pebblefen::Board for board,
# Pebblefen::Framework::Ui for framework/ui, those of PF_PLATFORM_NAMESPACES for a platform folder.
function(pf_layer_namespace layer out)
  if(layer MATCHES "^platform/")
    foreach(entry ${PF_PLATFORM_NAMESPACES})
      if(entry MATCHES "^([^=]+)=(.+)$" AND CMAKE_MATCH_1 STREQUAL layer)
        string(REPLACE "," ";" names ${CMAKE_MATCH_2})
        set(${out} ${names} PARENT_SCOPE)
        return()
      endif()
    endforeach()
    message(FATAL_ERROR "${layer} has no namespace in PF_PLATFORM_NAMESPACES (cmake/Layers.cmake)")
  endif()
  string(REPLACE "/" ";" parts ${layer})
  set(name Pebblefen)
  foreach(part ${parts})
    string(SUBSTRING ${part} 0 1 first)
    string(SUBSTRING ${part} 1 -1 rest)
    string(TOUPPER ${first} first)
    string(APPEND name "::${first}${rest}")
  endforeach()
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# pf_game_layers(FOLDERS NAMESPACES): the game's layers (neither platform nor framework, startup
# among them) whose folders build, lowest first with the tiers flattened, and beside each folder
# the name its namespace takes below Pebblefen (board -> Board): two lists of the same length, for
# tables the start-up generates over every subsystem.
#
#   pf_game_layers(folders names)
#   foreach(folder name IN ZIP_LISTS folders names)   # core Core, accounts Accounts, ...
function(pf_game_layers folders_out names_out)
  pf_layer_order(layers)
  set(folders)
  set(names)
  foreach(layer ${layers})
    if(layer MATCHES "^(platform|framework)/" OR NOT EXISTS ${PROJECT_SOURCE_DIR}/src/${layer}/CMakeLists.txt)
      continue()
    endif()
    pf_layer_namespace(${layer} namespace)
    string(REGEX REPLACE "^Pebblefen::" "" name ${namespace})
    list(APPEND folders ${layer})
    list(APPEND names ${name})
  endforeach()
  set(${folders_out} ${folders} PARENT_SCOPE)
  set(${names_out} ${names} PARENT_SCOPE)
endfunction()

# pf_add_layers(): from src/CMakeLists.txt, adds every layer's folder that has a CMakeLists.txt, in
# layer order; folders not written yet are skipped.
function(pf_add_layers)
  pf_layer_order(layers)
  foreach(layer ${layers})
    pf_layer_folder(${layer} folder)
    if(EXISTS ${PROJECT_SOURCE_DIR}/src/${folder}/CMakeLists.txt)
      add_subdirectory(${PROJECT_SOURCE_DIR}/src/${folder} ${PROJECT_BINARY_DIR}/src/${folder})
    endif()
  endforeach()
endfunction()
