// Test support library; fixtures are added beside this file.
namespace gc_test_support {}
