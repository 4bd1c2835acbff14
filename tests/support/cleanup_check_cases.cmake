# The check of the test programs' cleanup(), on code it must accept and code
# it must refuse: cmake -P this file.
include(${CMAKE_CURRENT_LIST_DIR}/cleanup_check.cmake)

set(wrong "")
function(expect verdict code)
    kalvenor_cleanup_resets_seams("${code}" resets)
    if(NOT resets STREQUAL verdict)
        set(wrong "${wrong}expected ${verdict}, found ${resets}:\n${code}\n\n" PARENT_SCOPE)
    endif()
endfunction()

# Accepted: the call is a statement of the body itself.
expect(TRUE [[void cleanup() { TestSupport::resetSeams(); }]])
expect(TRUE [[
    void cleanup()
    {
        if (window) {
            window->hide();
        }
        TestSupport::resetSeams();
    }]])
expect(TRUE [[void cleanup() { for (auto* w : list) { w->hide(); } auto f = [] { return 1; }; TestSupport :: resetSeams ( ) ; }]])
expect(TRUE [[void TestX::cleanup() { folder_.reset(); TestSupport::resetSeams(); }]])
expect(TRUE [[
    void init() { const char* s = "void cleanup() {}"; }
    void cleanup() { TestSupport::resetSeams(); }]])
expect(TRUE [[void cleanup() { log("}"); log('}'); /* } */ TestSupport::resetSeams(); }]])
expect(TRUE [[void cleanup() override { log("//"); TestSupport::resetSeams(); }]])

# Refused: no call, or one that need not run.
expect(FALSE [[void cleanup() { /* TestSupport::resetSeams(); */ }]])
expect(FALSE [[
    void cleanup()
    {
        // TestSupport::resetSeams();
    }]])
expect(FALSE [[void cleanup() { log("TestSupport::resetSeams();"); }]])
expect(FALSE [[void cleanup() { if (done) TestSupport::resetSeams(); }]])
expect(FALSE [[void cleanup() { if (done) { TestSupport::resetSeams(); } }]])
expect(FALSE [[void cleanup() { auto later = [] { TestSupport::resetSeams(); }; }]])
expect(FALSE [[
    void cleanup() { hide(); }
    void init() { TestSupport::resetSeams(); }]])
expect(FALSE [[void cleanupTestCase() { TestSupport::resetSeams(); }]])
expect(FALSE [[
    void cleanup();
    void init() { TestSupport::resetSeams(); }]])
expect(FALSE [[
    // void cleanup() { TestSupport::resetSeams(); }
    void cleanup() {}]])
expect(FALSE [[void init() { TestSupport::resetSeams(); }]])

if(wrong)
    message(FATAL_ERROR "${wrong}")
endif()
