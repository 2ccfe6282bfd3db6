#pragma once
// A component's properties found by display name, as the host finds them: how every test
// reaches the shader's properties.

#include <string>

#include <fbsdk/fbsdk.h>

namespace testing_support {

// The property named so; one that is not there stops the test program, the name being wrong.
ORSDK2015::FBProperty& Property(ORSDK2015::FBComponent& component, const std::string& name);
// The same of an animatable property.
ORSDK2015::FBPropertyAnimatable& Animatable(ORSDK2015::FBComponent& component,
                                            const std::string& name);

} // namespace testing_support
