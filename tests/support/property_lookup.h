#pragma once
// A component's properties found by display name, as the host finds them: how every test
// reaches the shader's properties.

#include <string>

#include <fbsdk/fbsdk.h>

namespace testing_support {

using namespace ORSDK2015;

// The property named so; one that is not there stops the test program, the name being wrong.
FBProperty& Property(FBComponent& component, const std::string& name);
// The same of an animatable property.
FBPropertyAnimatable& Animatable(FBComponent& component, const std::string& name);

} // namespace testing_support
