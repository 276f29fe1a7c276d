// The groups of rows of the benchmark program, registered in the order they are reported.
#pragma once

namespace KestrumBench {

// oneshot/, editor/, float-editor/, floor/, floor-double/, shape/, muparser/ and muparser-new/
// rows for each comparison text.
void RegisterEvaluationRows();
// scaling/flat-*, scaling/nesting-*: nanoseconds per byte over text size and nesting depth.
void RegisterScalingRows();
// lookup/<count>-first, lookup/<count>-last: the first and last of 10 and 1,000 properties.
void RegisterLookupRows();
// selection/<count>: one SetValue stored into that many components.
void RegisterSelectionRows();
// module/package-cycle and module/dlopen-cycle.
void RegisterModuleRows();
// compose/<add|delete|paste>-<count>-<form size>: components added, deleted or pasted through
// the designer core, per component.
void RegisterComposeRows();
// formfile/load-<count>, formfile/json-<count>: reading a form of 10,000 and 100,000 components
// against parsing its text as JSON.
void RegisterFormFileRows();
// studio/...: the studio's canvas, grid and preview (only when the studio is built).
void RegisterStudioRows();
// Interactive/<Action>/<Components>: one action of a person on an open form, through the core.
void RegisterInteractiveRows();
// Interactive/Studio<Action>/<Components>: the same through the whole studio window.
void RegisterInteractiveStudioRows();
// The one application of every studio row, on the offscreen platform, made on first use.
void EnsureStudioApplication();
// Ends what the studio rows set up; after the rows have run, before the program exits.
void FinishStudioRows();
// qtdesigner/...: the Qt Designer plugin's preview and commit (only when the plugin is built).
void RegisterQtDesignerRows();
void FinishQtDesignerRows();

}  // namespace KestrumBench
