#pragma once
// The two consent dialogue templates (landscape and portrait) at their resource paths.
namespace content {

void RegisterConsentDialogues();

}  // namespace content
