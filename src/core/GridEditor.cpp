/*
 * Registers the component under its type name and exposes its public fields by name, with no
 * behaviour of its own.
 */
#include "core/GridEditor.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/SpriteRenderer.h"

namespace Pebblefen::Core {

PF_COMPONENT(GridEditor, "GridEditor",
             .Field("MergeTile", &GridEditor::MergeTile)
                 .Field("GridConfig", &GridEditor::GridConfig)
                 .Field("MergeBackground", &GridEditor::MergeBackground));

}  // namespace Pebblefen::Core
