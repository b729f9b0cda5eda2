CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_gui_basics/juce_gui_basics.cpp.o: \
 /usr/share/juce/modules/juce_gui_basics/juce_gui_basics.cpp \
 /usr/include/stdc-predef.h \
 /usr/share/juce/modules/juce_gui_basics/juce_gui_basics.h \
 /usr/share/juce/modules/juce_graphics/juce_graphics.h \
 /usr/share/juce/modules/juce_core/juce_core.h \
 /usr/share/juce/modules/juce_core/system/juce_TargetPlatform.h \
 /usr/share/juce/modules/juce_core/native/juce_BasicNativeHeaders.h \
 /usr/include/arpa/inet.h /usr/include/features.h \
 /usr/include/features-time64.h \
 /usr/include/x86_64-linux-gnu/bits/wordsize.h \
 /usr/include/x86_64-linux-gnu/bits/timesize.h \
 /usr/include/x86_64-linux-gnu/sys/cdefs.h \
 /usr/include/x86_64-linux-gnu/bits/long-double.h \
 /usr/include/x86_64-linux-gnu/gnu/stubs.h \
 /usr/include/x86_64-linux-gnu/gnu/stubs-64.h /usr/include/netinet/in.h \
 /usr/include/x86_64-linux-gnu/bits/stdint-uintn.h \
 /usr/include/x86_64-linux-gnu/bits/types.h \
 /usr/include/x86_64-linux-gnu/bits/typesizes.h \
 /usr/include/x86_64-linux-gnu/bits/time64.h \
 /usr/include/x86_64-linux-gnu/sys/socket.h \
 /usr/include/x86_64-linux-gnu/bits/types/struct_iovec.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/include/x86_64-linux-gnu/bits/socket.h \
 /usr/include/x86_64-linux-gnu/sys/types.h \
 /usr/include/x86_64-linux-gnu/bits/types/clock_t.h \
 /usr/include/x86_64-linux-gnu/bits/types/clockid_t.h \
 /usr/include/x86_64-linux-gnu/bits/types/time_t.h \
 /usr/include/x86_64-linux-gnu/bits/types/timer_t.h \
 /usr/include/x86_64-linux-gnu/bits/stdint-intn.h /usr/include/endian.h \
 /usr/include/x86_64-linux-gnu/bits/endian.h \
 /usr/include/x86_64-linux-gnu/bits/endianness.h \
 /usr/include/x86_64-linux-gnu/bits/byteswap.h \
 /usr/include/x86_64-linux-gnu/bits/uintn-identity.h \
 /usr/include/x86_64-linux-gnu/sys/select.h \
 /usr/include/x86_64-linux-gnu/bits/select.h \
 /usr/include/x86_64-linux-gnu/bits/types/sigset_t.h \
 /usr/include/x86_64-linux-gnu/bits/types/__sigset_t.h \
 /usr/include/x86_64-linux-gnu/bits/types/struct_timeval.h \
 /usr/include/x86_64-linux-gnu/bits/types/struct_timespec.h \
 /usr/include/x86_64-linux-gnu/bits/pthreadtypes.h \
 /usr/include/x86_64-linux-gnu/bits/thread-shared-types.h \
 /usr/include/x86_64-linux-gnu/bits/pthreadtypes-arch.h \
 /usr/include/x86_64-linux-gnu/bits/atomic_wide_counter.h \
 /usr/include/x86_64-linux-gnu/bits/struct_mutex.h \
 /usr/include/x86_64-linux-gnu/bits/struct_rwlock.h \
 /usr/include/x86_64-linux-gnu/bits/socket_type.h \
 /usr/include/x86_64-linux-gnu/bits/sockaddr.h \
 /usr/include/x86_64-linux-gnu/asm/socket.h \
 /usr/include/asm-generic/socket.h /usr/include/linux/posix_types.h \
 /usr/include/linux/stddef.h \
 /usr/include/x86_64-linux-gnu/asm/posix_types.h \
 /usr/include/x86_64-linux-gnu/asm/posix_types_64.h \
 /usr/include/asm-generic/posix_types.h \
 /usr/include/x86_64-linux-gnu/asm/bitsperlong.h \
 /usr/include/asm-generic/bitsperlong.h \
 /usr/include/x86_64-linux-gnu/asm/sockios.h \
 /usr/include/asm-generic/sockios.h \
 /usr/include/x86_64-linux-gnu/bits/types/struct_osockaddr.h \
 /usr/include/x86_64-linux-gnu/bits/in.h /usr/include/dlfcn.h \
 /usr/include/x86_64-linux-gnu/bits/dlfcn.h \
 /usr/include/x86_64-linux-gnu/bits/dl_find_object.h /usr/include/errno.h \
 /usr/include/x86_64-linux-gnu/bits/errno.h /usr/include/linux/errno.h \
 /usr/include/x86_64-linux-gnu/asm/errno.h \
 /usr/include/asm-generic/errno.h /usr/include/asm-generic/errno-base.h \
 /usr/include/x86_64-linux-gnu/bits/types/error_t.h /usr/include/fcntl.h \
 /usr/include/x86_64-linux-gnu/bits/fcntl.h \
 /usr/include/x86_64-linux-gnu/bits/fcntl-linux.h \
 /usr/include/linux/falloc.h /usr/include/x86_64-linux-gnu/bits/stat.h \
 /usr/include/x86_64-linux-gnu/bits/struct_stat.h /usr/include/fnmatch.h \
 /usr/include/net/if.h /usr/include/netdb.h /usr/include/rpc/netdb.h \
 /usr/include/x86_64-linux-gnu/bits/types/sigevent_t.h \
 /usr/include/x86_64-linux-gnu/bits/types/__sigval_t.h \
 /usr/include/x86_64-linux-gnu/bits/netdb.h /usr/include/pthread.h \
 /usr/include/sched.h /usr/include/x86_64-linux-gnu/bits/sched.h \
 /usr/include/x86_64-linux-gnu/bits/types/struct_sched_param.h \
 /usr/include/x86_64-linux-gnu/bits/cpu-set.h /usr/include/time.h \
 /usr/include/x86_64-linux-gnu/bits/time.h \
 /usr/include/x86_64-linux-gnu/bits/timex.h \
 /usr/include/x86_64-linux-gnu/bits/types/struct_tm.h \
 /usr/include/x86_64-linux-gnu/bits/types/struct_itimerspec.h \
 /usr/include/x86_64-linux-gnu/bits/types/locale_t.h \
 /usr/include/x86_64-linux-gnu/bits/types/__locale_t.h \
 /usr/include/x86_64-linux-gnu/bits/setjmp.h \
 /usr/include/x86_64-linux-gnu/bits/types/struct___jmp_buf_tag.h \
 /usr/include/x86_64-linux-gnu/bits/pthread_stack_min-dynamic.h \
 /usr/include/pwd.h /usr/include/x86_64-linux-gnu/bits/types/FILE.h \
 /usr/include/signal.h \
 /usr/include/x86_64-linux-gnu/bits/signum-generic.h \
 /usr/include/x86_64-linux-gnu/bits/signum-arch.h \
 /usr/include/x86_64-linux-gnu/bits/types/sig_atomic_t.h \
 /usr/include/x86_64-linux-gnu/bits/types/siginfo_t.h \
 /usr/include/x86_64-linux-gnu/bits/siginfo-arch.h \
 /usr/include/x86_64-linux-gnu/bits/siginfo-consts.h \
 /usr/include/x86_64-linux-gnu/bits/siginfo-consts-arch.h \
 /usr/include/x86_64-linux-gnu/bits/types/sigval_t.h \
 /usr/include/x86_64-linux-gnu/bits/sigevent-consts.h \
 /usr/include/x86_64-linux-gnu/bits/sigaction.h \
 /usr/include/x86_64-linux-gnu/bits/sigcontext.h \
 /usr/include/x86_64-linux-gnu/bits/types/stack_t.h \
 /usr/include/x86_64-linux-gnu/sys/ucontext.h \
 /usr/include/x86_64-linux-gnu/bits/sigstack.h \
 /usr/include/x86_64-linux-gnu/bits/sigstksz.h /usr/include/unistd.h \
 /usr/include/x86_64-linux-gnu/bits/posix_opt.h \
 /usr/include/x86_64-linux-gnu/bits/environments.h \
 /usr/include/x86_64-linux-gnu/bits/confname.h \
 /usr/include/x86_64-linux-gnu/bits/getopt_posix.h \
 /usr/include/x86_64-linux-gnu/bits/getopt_core.h \
 /usr/include/x86_64-linux-gnu/bits/unistd_ext.h \
 /usr/include/linux/close_range.h \
 /usr/include/x86_64-linux-gnu/bits/ss_flags.h \
 /usr/include/x86_64-linux-gnu/bits/types/struct_sigstack.h \
 /usr/include/x86_64-linux-gnu/bits/sigthread.h \
 /usr/include/x86_64-linux-gnu/bits/signal_ext.h \
 /usr/include/x86_64-linux-gnu/sys/dir.h /usr/include/dirent.h \
 /usr/include/x86_64-linux-gnu/bits/dirent.h \
 /usr/include/x86_64-linux-gnu/bits/posix1_lim.h \
 /usr/include/x86_64-linux-gnu/bits/local_lim.h \
 /usr/include/linux/limits.h \
 /usr/include/x86_64-linux-gnu/bits/dirent_ext.h \
 /usr/include/x86_64-linux-gnu/sys/file.h \
 /usr/include/x86_64-linux-gnu/sys/ioctl.h \
 /usr/include/x86_64-linux-gnu/bits/ioctls.h \
 /usr/include/x86_64-linux-gnu/asm/ioctls.h \
 /usr/include/asm-generic/ioctls.h /usr/include/linux/ioctl.h \
 /usr/include/x86_64-linux-gnu/asm/ioctl.h \
 /usr/include/asm-generic/ioctl.h \
 /usr/include/x86_64-linux-gnu/bits/ioctl-types.h \
 /usr/include/x86_64-linux-gnu/sys/ttydefaults.h \
 /usr/include/x86_64-linux-gnu/sys/mman.h \
 /usr/include/x86_64-linux-gnu/bits/mman.h \
 /usr/include/x86_64-linux-gnu/bits/mman-map-flags-generic.h \
 /usr/include/x86_64-linux-gnu/bits/mman-linux.h \
 /usr/include/x86_64-linux-gnu/bits/mman-shared.h \
 /usr/include/x86_64-linux-gnu/bits/mman_ext.h \
 /usr/include/x86_64-linux-gnu/sys/prctl.h /usr/include/linux/prctl.h \
 /usr/include/linux/types.h /usr/include/x86_64-linux-gnu/asm/types.h \
 /usr/include/asm-generic/types.h /usr/include/asm-generic/int-ll64.h \
 /usr/include/x86_64-linux-gnu/sys/ptrace.h \
 /usr/include/x86_64-linux-gnu/bits/ptrace-shared.h \
 /usr/include/x86_64-linux-gnu/sys/stat.h \
 /usr/include/x86_64-linux-gnu/bits/statx.h /usr/include/linux/stat.h \
 /usr/include/x86_64-linux-gnu/bits/statx-generic.h \
 /usr/include/x86_64-linux-gnu/bits/types/struct_statx_timestamp.h \
 /usr/include/x86_64-linux-gnu/bits/types/struct_statx.h \
 /usr/include/x86_64-linux-gnu/sys/syscall.h \
 /usr/include/x86_64-linux-gnu/asm/unistd.h \
 /usr/include/x86_64-linux-gnu/asm/unistd_64.h \
 /usr/include/x86_64-linux-gnu/bits/syscall.h \
 /usr/include/x86_64-linux-gnu/sys/sysinfo.h /usr/include/linux/kernel.h \
 /usr/include/linux/sysinfo.h /usr/include/linux/const.h \
 /usr/include/x86_64-linux-gnu/sys/time.h \
 /usr/include/x86_64-linux-gnu/sys/vfs.h \
 /usr/include/x86_64-linux-gnu/sys/statfs.h \
 /usr/include/x86_64-linux-gnu/bits/statfs.h \
 /usr/include/x86_64-linux-gnu/sys/wait.h \
 /usr/include/x86_64-linux-gnu/bits/waitflags.h \
 /usr/include/x86_64-linux-gnu/bits/waitstatus.h \
 /usr/include/x86_64-linux-gnu/bits/types/idtype_t.h /usr/include/utime.h \
 /usr/include/poll.h /usr/include/x86_64-linux-gnu/sys/poll.h \
 /usr/include/x86_64-linux-gnu/bits/poll.h \
 /usr/share/juce/modules/juce_core/system/juce_StandardHeader.h \
 /usr/include/c++/12/algorithm /usr/include/c++/12/bits/stl_algobase.h \
 /usr/include/x86_64-linux-gnu/c++/12/bits/c++config.h \
 /usr/include/x86_64-linux-gnu/c++/12/bits/os_defines.h \
 /usr/include/x86_64-linux-gnu/c++/12/bits/cpu_defines.h \
 /usr/include/c++/12/pstl/pstl_config.h \
 /usr/include/c++/12/bits/functexcept.h \
 /usr/include/c++/12/bits/exception_defines.h \
 /usr/include/c++/12/bits/cpp_type_traits.h \
 /usr/include/c++/12/ext/type_traits.h \
 /usr/include/c++/12/ext/numeric_traits.h \
 /usr/include/c++/12/bits/stl_pair.h /usr/include/c++/12/type_traits \
 /usr/include/c++/12/bits/move.h /usr/include/c++/12/bits/utility.h \
 /usr/include/c++/12/bits/stl_iterator_base_types.h \
 /usr/include/c++/12/bits/stl_iterator_base_funcs.h \
 /usr/include/c++/12/bits/concept_check.h \
 /usr/include/c++/12/debug/assertions.h \
 /usr/include/c++/12/bits/stl_iterator.h \
 /usr/include/c++/12/bits/ptr_traits.h /usr/include/c++/12/debug/debug.h \
 /usr/include/c++/12/bits/predefined_ops.h \
 /usr/include/c++/12/bits/stl_algo.h \
 /usr/include/c++/12/bits/algorithmfwd.h \
 /usr/include/c++/12/initializer_list /usr/include/c++/12/bits/stl_heap.h \
 /usr/include/c++/12/bits/stl_tempbuf.h \
 /usr/include/c++/12/bits/stl_construct.h /usr/include/c++/12/new \
 /usr/include/c++/12/bits/exception.h \
 /usr/include/c++/12/bits/uniform_int_dist.h /usr/include/c++/12/cstdlib \
 /usr/include/stdlib.h \
 /usr/include/x86_64-linux-gnu/bits/libc-header-start.h \
 /usr/include/x86_64-linux-gnu/bits/floatn.h \
 /usr/include/x86_64-linux-gnu/bits/floatn-common.h /usr/include/alloca.h \
 /usr/include/x86_64-linux-gnu/bits/stdlib-bsearch.h \
 /usr/include/x86_64-linux-gnu/bits/stdlib-float.h \
 /usr/include/c++/12/bits/std_abs.h \
 /usr/include/c++/12/pstl/glue_algorithm_defs.h \
 /usr/include/c++/12/pstl/execution_defs.h /usr/include/c++/12/array \
 /usr/include/c++/12/compare /usr/include/c++/12/bits/range_access.h \
 /usr/include/c++/12/atomic /usr/include/c++/12/bits/atomic_base.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h /usr/include/stdint.h \
 /usr/include/x86_64-linux-gnu/bits/wchar.h \
 /usr/include/c++/12/bits/atomic_lockfree_defines.h \
 /usr/include/c++/12/cmath /usr/include/math.h \
 /usr/include/x86_64-linux-gnu/bits/math-vector.h \
 /usr/include/x86_64-linux-gnu/bits/libm-simd-decl-stubs.h \
 /usr/include/x86_64-linux-gnu/bits/flt-eval-method.h \
 /usr/include/x86_64-linux-gnu/bits/fp-logb.h \
 /usr/include/x86_64-linux-gnu/bits/fp-fast.h \
 /usr/include/x86_64-linux-gnu/bits/mathcalls-helper-functions.h \
 /usr/include/x86_64-linux-gnu/bits/mathcalls.h \
 /usr/include/x86_64-linux-gnu/bits/mathcalls-narrow.h \
 /usr/include/x86_64-linux-gnu/bits/iscanonical.h \
 /usr/include/c++/12/bits/specfun.h /usr/include/c++/12/limits \
 /usr/include/c++/12/tr1/gamma.tcc \
 /usr/include/c++/12/tr1/special_function_util.h \
 /usr/include/c++/12/tr1/bessel_function.tcc \
 /usr/include/c++/12/tr1/beta_function.tcc \
 /usr/include/c++/12/tr1/ell_integral.tcc \
 /usr/include/c++/12/tr1/exp_integral.tcc \
 /usr/include/c++/12/tr1/hypergeometric.tcc \
 /usr/include/c++/12/tr1/legendre_function.tcc \
 /usr/include/c++/12/tr1/modified_bessel_func.tcc \
 /usr/include/c++/12/tr1/poly_hermite.tcc \
 /usr/include/c++/12/tr1/poly_laguerre.tcc \
 /usr/include/c++/12/tr1/riemann_zeta.tcc \
 /usr/include/c++/12/condition_variable /usr/include/c++/12/bits/chrono.h \
 /usr/include/c++/12/ratio /usr/include/c++/12/cstdint \
 /usr/include/c++/12/ctime /usr/include/c++/12/bits/parse_numbers.h \
 /usr/include/c++/12/bits/std_mutex.h /usr/include/c++/12/system_error \
 /usr/include/x86_64-linux-gnu/c++/12/bits/error_constants.h \
 /usr/include/c++/12/cerrno /usr/include/c++/12/iosfwd \
 /usr/include/c++/12/bits/stringfwd.h \
 /usr/include/c++/12/bits/memoryfwd.h /usr/include/c++/12/bits/postypes.h \
 /usr/include/c++/12/cwchar /usr/include/wchar.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdarg.h \
 /usr/include/x86_64-linux-gnu/bits/types/wint_t.h \
 /usr/include/x86_64-linux-gnu/bits/types/mbstate_t.h \
 /usr/include/x86_64-linux-gnu/bits/types/__mbstate_t.h \
 /usr/include/x86_64-linux-gnu/bits/types/__FILE.h \
 /usr/include/c++/12/stdexcept /usr/include/c++/12/exception \
 /usr/include/c++/12/bits/exception_ptr.h \
 /usr/include/c++/12/bits/cxxabi_init_exception.h \
 /usr/include/c++/12/typeinfo /usr/include/c++/12/bits/hash_bytes.h \
 /usr/include/c++/12/bits/nested_exception.h /usr/include/c++/12/string \
 /usr/include/c++/12/bits/char_traits.h \
 /usr/include/c++/12/bits/allocator.h \
 /usr/include/x86_64-linux-gnu/c++/12/bits/c++allocator.h \
 /usr/include/c++/12/bits/new_allocator.h \
 /usr/include/c++/12/bits/localefwd.h \
 /usr/include/x86_64-linux-gnu/c++/12/bits/c++locale.h \
 /usr/include/c++/12/clocale /usr/include/locale.h \
 /usr/include/x86_64-linux-gnu/bits/locale.h /usr/include/c++/12/cctype \
 /usr/include/ctype.h /usr/include/c++/12/bits/ostream_insert.h \
 /usr/include/c++/12/bits/cxxabi_forced.h \
 /usr/include/c++/12/bits/stl_function.h \
 /usr/include/c++/12/backward/binders.h \
 /usr/include/c++/12/bits/refwrap.h /usr/include/c++/12/bits/invoke.h \
 /usr/include/c++/12/bits/basic_string.h \
 /usr/include/c++/12/ext/alloc_traits.h \
 /usr/include/c++/12/bits/alloc_traits.h /usr/include/c++/12/string_view \
 /usr/include/c++/12/bits/functional_hash.h \
 /usr/include/c++/12/bits/string_view.tcc \
 /usr/include/c++/12/ext/string_conversions.h /usr/include/c++/12/cstdio \
 /usr/include/stdio.h /usr/include/x86_64-linux-gnu/bits/types/__fpos_t.h \
 /usr/include/x86_64-linux-gnu/bits/types/__fpos64_t.h \
 /usr/include/x86_64-linux-gnu/bits/types/struct_FILE.h \
 /usr/include/x86_64-linux-gnu/bits/types/cookie_io_functions_t.h \
 /usr/include/x86_64-linux-gnu/bits/stdio_lim.h \
 /usr/include/x86_64-linux-gnu/bits/stdio.h \
 /usr/include/c++/12/bits/charconv.h \
 /usr/include/c++/12/bits/basic_string.tcc \
 /usr/include/x86_64-linux-gnu/c++/12/bits/gthr.h \
 /usr/include/x86_64-linux-gnu/c++/12/bits/gthr-default.h \
 /usr/include/c++/12/bits/unique_lock.h \
 /usr/include/c++/12/bits/shared_ptr.h \
 /usr/include/c++/12/bits/shared_ptr_base.h \
 /usr/include/c++/12/bits/allocated_ptr.h \
 /usr/include/c++/12/bits/unique_ptr.h /usr/include/c++/12/tuple \
 /usr/include/c++/12/bits/uses_allocator.h \
 /usr/include/c++/12/ext/aligned_buffer.h \
 /usr/include/c++/12/ext/atomicity.h \
 /usr/include/x86_64-linux-gnu/c++/12/bits/atomic_word.h \
 /usr/include/x86_64-linux-gnu/sys/single_threaded.h \
 /usr/include/c++/12/ext/concurrence.h /usr/include/c++/12/cstddef \
 /usr/include/c++/12/functional /usr/include/c++/12/bits/std_function.h \
 /usr/include/c++/12/unordered_map /usr/include/c++/12/bits/hashtable.h \
 /usr/include/c++/12/bits/hashtable_policy.h \
 /usr/include/c++/12/bits/enable_special_members.h \
 /usr/include/c++/12/bits/node_handle.h \
 /usr/include/c++/12/bits/unordered_map.h \
 /usr/include/c++/12/bits/erase_if.h /usr/include/c++/12/vector \
 /usr/include/c++/12/bits/stl_uninitialized.h \
 /usr/include/c++/12/bits/stl_vector.h \
 /usr/include/c++/12/bits/stl_bvector.h \
 /usr/include/c++/12/bits/vector.tcc /usr/include/c++/12/future \
 /usr/include/c++/12/mutex /usr/include/c++/12/bits/atomic_futex.h \
 /usr/include/c++/12/bits/std_thread.h /usr/include/c++/12/iomanip \
 /usr/include/c++/12/bits/ios_base.h \
 /usr/include/c++/12/bits/locale_classes.h \
 /usr/include/c++/12/bits/locale_classes.tcc /usr/include/c++/12/locale \
 /usr/include/c++/12/bits/locale_facets.h /usr/include/c++/12/cwctype \
 /usr/include/wctype.h /usr/include/x86_64-linux-gnu/bits/wctype-wchar.h \
 /usr/include/x86_64-linux-gnu/c++/12/bits/ctype_base.h \
 /usr/include/c++/12/streambuf /usr/include/c++/12/bits/streambuf.tcc \
 /usr/include/c++/12/bits/streambuf_iterator.h \
 /usr/include/x86_64-linux-gnu/c++/12/bits/ctype_inline.h \
 /usr/include/c++/12/bits/locale_facets.tcc \
 /usr/include/c++/12/bits/locale_facets_nonio.h \
 /usr/include/x86_64-linux-gnu/c++/12/bits/time_members.h \
 /usr/include/x86_64-linux-gnu/c++/12/bits/messages_members.h \
 /usr/include/libintl.h /usr/include/c++/12/bits/codecvt.h \
 /usr/include/c++/12/bits/locale_facets_nonio.tcc \
 /usr/include/c++/12/bits/locale_conv.h \
 /usr/include/c++/12/bits/quoted_string.h /usr/include/c++/12/sstream \
 /usr/include/c++/12/istream /usr/include/c++/12/ios \
 /usr/include/c++/12/bits/basic_ios.h \
 /usr/include/c++/12/bits/basic_ios.tcc /usr/include/c++/12/ostream \
 /usr/include/c++/12/bits/ostream.tcc \
 /usr/include/c++/12/bits/istream.tcc \
 /usr/include/c++/12/bits/sstream.tcc /usr/include/c++/12/iostream \
 /usr/include/c++/12/list /usr/include/c++/12/bits/stl_list.h \
 /usr/include/c++/12/bits/list.tcc /usr/include/c++/12/map \
 /usr/include/c++/12/bits/stl_tree.h /usr/include/c++/12/bits/stl_map.h \
 /usr/include/c++/12/bits/stl_multimap.h /usr/include/c++/12/memory \
 /usr/include/c++/12/bits/stl_raw_storage_iter.h \
 /usr/include/c++/12/bits/align.h /usr/include/c++/12/bit \
 /usr/include/c++/12/bits/shared_ptr_atomic.h \
 /usr/include/c++/12/backward/auto_ptr.h \
 /usr/include/c++/12/pstl/glue_memory_defs.h /usr/include/c++/12/numeric \
 /usr/include/c++/12/bits/stl_numeric.h \
 /usr/include/c++/12/pstl/glue_numeric_defs.h \
 /usr/include/c++/12/optional /usr/include/c++/12/queue \
 /usr/include/c++/12/deque /usr/include/c++/12/bits/stl_deque.h \
 /usr/include/c++/12/bits/deque.tcc /usr/include/c++/12/bits/stl_queue.h \
 /usr/include/c++/12/set /usr/include/c++/12/bits/stl_set.h \
 /usr/include/c++/12/bits/stl_multiset.h /usr/include/c++/12/thread \
 /usr/include/c++/12/bits/this_thread_sleep.h \
 /usr/include/c++/12/typeindex /usr/include/c++/12/unordered_set \
 /usr/include/c++/12/bits/unordered_set.h /usr/include/c++/12/utility \
 /usr/include/c++/12/bits/stl_relops.h \
 /usr/share/juce/modules/juce_core/system/juce_CompilerSupport.h \
 /usr/share/juce/modules/juce_core/system/juce_CompilerWarnings.h \
 /usr/share/juce/modules/juce_core/system/juce_PlatformDefs.h \
 /usr/include/c++/12/cstring /usr/include/string.h /usr/include/strings.h \
 /usr/share/juce/modules/juce_core/memory/juce_Memory.h \
 /usr/share/juce/modules/juce_core/maths/juce_MathsFunctions.h \
 /usr/share/juce/modules/juce_core/memory/juce_ByteOrder.h \
 /usr/share/juce/modules/juce_core/memory/juce_Atomic.h \
 /usr/share/juce/modules/juce_core/text/juce_CharacterFunctions.h \
 /usr/share/juce/modules/juce_core/text/juce_CharPointer_UTF8.h \
 /usr/share/juce/modules/juce_core/text/juce_CharPointer_UTF16.h \
 /usr/share/juce/modules/juce_core/text/juce_CharPointer_UTF32.h \
 /usr/share/juce/modules/juce_core/text/juce_CharPointer_ASCII.h \
 /usr/share/juce/modules/juce_core/text/juce_String.h \
 /usr/share/juce/modules/juce_core/text/juce_StringRef.h \
 /usr/share/juce/modules/juce_core/logging/juce_Logger.h \
 /usr/share/juce/modules/juce_core/memory/juce_LeakedObjectDetector.h \
 /usr/share/juce/modules/juce_core/memory/juce_ContainerDeletePolicy.h \
 /usr/share/juce/modules/juce_core/memory/juce_HeapBlock.h \
 /usr/share/juce/modules/juce_core/memory/juce_MemoryBlock.h \
 /usr/share/juce/modules/juce_core/memory/juce_ReferenceCountedObject.h \
 /usr/share/juce/modules/juce_core/memory/juce_ScopedPointer.h \
 /usr/share/juce/modules/juce_core/memory/juce_OptionalScopedPointer.h \
 /usr/share/juce/modules/juce_core/containers/juce_Optional.h \
 /usr/share/juce/modules/juce_core/containers/juce_ScopedValueSetter.h \
 /usr/share/juce/modules/juce_core/memory/juce_Singleton.h \
 /usr/share/juce/modules/juce_core/memory/juce_WeakReference.h \
 /usr/share/juce/modules/juce_core/threads/juce_ScopedLock.h \
 /usr/share/juce/modules/juce_core/threads/juce_CriticalSection.h \
 /usr/share/juce/modules/juce_core/maths/juce_Range.h \
 /usr/share/juce/modules/juce_core/maths/juce_NormalisableRange.h \
 /usr/share/juce/modules/juce_core/maths/juce_StatisticsAccumulator.h \
 /usr/share/juce/modules/juce_core/containers/juce_ElementComparator.h \
 /usr/share/juce/modules/juce_core/containers/juce_ArrayAllocationBase.h \
 /usr/share/juce/modules/juce_core/containers/juce_ArrayBase.h \
 /usr/share/juce/modules/juce_core/containers/juce_Array.h \
 /usr/share/juce/modules/juce_core/containers/juce_LinkedListPointer.h \
 /usr/share/juce/modules/juce_core/containers/juce_ListenerList.h \
 /usr/share/juce/modules/juce_core/containers/juce_OwnedArray.h \
 /usr/share/juce/modules/juce_core/containers/juce_ReferenceCountedArray.h \
 /usr/share/juce/modules/juce_core/containers/juce_SortedSet.h \
 /usr/share/juce/modules/juce_core/containers/juce_SparseSet.h \
 /usr/share/juce/modules/juce_core/containers/juce_AbstractFifo.h \
 /usr/share/juce/modules/juce_core/containers/juce_SingleThreadedAbstractFifo.h \
 /usr/share/juce/modules/juce_core/text/juce_NewLine.h \
 /usr/share/juce/modules/juce_core/text/juce_StringPool.h \
 /usr/share/juce/modules/juce_core/text/juce_Identifier.h \
 /usr/share/juce/modules/juce_core/text/juce_StringArray.h \
 /usr/share/juce/modules/juce_core/system/juce_SystemStats.h \
 /usr/share/juce/modules/juce_core/memory/juce_HeavyweightLeakedObjectDetector.h \
 /usr/share/juce/modules/juce_core/text/juce_StringPairArray.h \
 /usr/share/juce/modules/juce_core/text/juce_TextDiff.h \
 /usr/share/juce/modules/juce_core/text/juce_LocalisedStrings.h \
 /usr/share/juce/modules/juce_core/text/juce_Base64.h \
 /usr/share/juce/modules/juce_core/misc/juce_Functional.h \
 /usr/share/juce/modules/juce_core/misc/juce_Result.h \
 /usr/share/juce/modules/juce_core/misc/juce_Uuid.h \
 /usr/share/juce/modules/juce_core/misc/juce_ConsoleApplication.h \
 /usr/share/juce/modules/juce_core/containers/juce_Variant.h \
 /usr/share/juce/modules/juce_core/containers/juce_NamedValueSet.h \
 /usr/share/juce/modules/juce_core/containers/juce_DynamicObject.h \
 /usr/share/juce/modules/juce_core/containers/juce_HashMap.h \
 /usr/share/juce/modules/juce_core/time/juce_RelativeTime.h \
 /usr/share/juce/modules/juce_core/time/juce_Time.h \
 /usr/share/juce/modules/juce_core/streams/juce_InputStream.h \
 /usr/share/juce/modules/juce_core/streams/juce_OutputStream.h \
 /usr/share/juce/modules/juce_core/streams/juce_BufferedInputStream.h \
 /usr/share/juce/modules/juce_core/streams/juce_MemoryInputStream.h \
 /usr/share/juce/modules/juce_core/streams/juce_MemoryOutputStream.h \
 /usr/share/juce/modules/juce_core/streams/juce_SubregionStream.h \
 /usr/share/juce/modules/juce_core/streams/juce_InputSource.h \
 /usr/share/juce/modules/juce_core/files/juce_File.h \
 /usr/share/juce/modules/juce_core/files/juce_DirectoryIterator.h \
 /usr/share/juce/modules/juce_core/files/juce_RangedDirectoryIterator.h \
 /usr/share/juce/modules/juce_core/files/juce_FileInputStream.h \
 /usr/share/juce/modules/juce_core/files/juce_FileOutputStream.h \
 /usr/share/juce/modules/juce_core/files/juce_FileSearchPath.h \
 /usr/share/juce/modules/juce_core/files/juce_MemoryMappedFile.h \
 /usr/share/juce/modules/juce_core/files/juce_TemporaryFile.h \
 /usr/share/juce/modules/juce_core/files/juce_FileFilter.h \
 /usr/share/juce/modules/juce_core/files/juce_WildcardFileFilter.h \
 /usr/share/juce/modules/juce_core/streams/juce_FileInputSource.h \
 /usr/share/juce/modules/juce_core/logging/juce_FileLogger.h \
 /usr/share/juce/modules/juce_core/javascript/juce_JSON.h \
 /usr/share/juce/modules/juce_core/javascript/juce_Javascript.h \
 /usr/share/juce/modules/juce_core/maths/juce_BigInteger.h \
 /usr/share/juce/modules/juce_core/maths/juce_Expression.h \
 /usr/share/juce/modules/juce_core/maths/juce_Random.h \
 /usr/share/juce/modules/juce_core/misc/juce_RuntimePermissions.h \
 /usr/share/juce/modules/juce_core/misc/juce_WindowsRegistry.h \
 /usr/share/juce/modules/juce_core/threads/juce_ChildProcess.h \
 /usr/share/juce/modules/juce_core/threads/juce_DynamicLibrary.h \
 /usr/share/juce/modules/juce_core/threads/juce_HighResolutionTimer.h \
 /usr/share/juce/modules/juce_core/threads/juce_InterProcessLock.h \
 /usr/share/juce/modules/juce_core/threads/juce_Process.h \
 /usr/share/juce/modules/juce_core/threads/juce_SpinLock.h \
 /usr/share/juce/modules/juce_core/threads/juce_WaitableEvent.h \
 /usr/share/juce/modules/juce_core/threads/juce_Thread.h \
 /usr/share/juce/modules/juce_core/threads/juce_ThreadLocalValue.h \
 /usr/share/juce/modules/juce_core/threads/juce_ThreadPool.h \
 /usr/share/juce/modules/juce_core/threads/juce_TimeSliceThread.h \
 /usr/share/juce/modules/juce_core/threads/juce_ReadWriteLock.h \
 /usr/share/juce/modules/juce_core/threads/juce_ScopedReadLock.h \
 /usr/share/juce/modules/juce_core/threads/juce_ScopedWriteLock.h \
 /usr/share/juce/modules/juce_core/network/juce_IPAddress.h \
 /usr/share/juce/modules/juce_core/network/juce_MACAddress.h \
 /usr/share/juce/modules/juce_core/network/juce_NamedPipe.h \
 /usr/share/juce/modules/juce_core/network/juce_Socket.h \
 /usr/share/juce/modules/juce_core/network/juce_URL.h \
 /usr/share/juce/modules/juce_core/network/juce_WebInputStream.h \
 /usr/share/juce/modules/juce_core/streams/juce_URLInputSource.h \
 /usr/share/juce/modules/juce_core/time/juce_PerformanceCounter.h \
 /usr/share/juce/modules/juce_core/unit_tests/juce_UnitTest.h \
 /usr/share/juce/modules/juce_core/xml/juce_XmlDocument.h \
 /usr/share/juce/modules/juce_core/xml/juce_XmlElement.h \
 /usr/share/juce/modules/juce_core/zip/juce_GZIPCompressorOutputStream.h \
 /usr/share/juce/modules/juce_core/zip/juce_GZIPDecompressorInputStream.h \
 /usr/share/juce/modules/juce_core/zip/juce_ZipFile.h \
 /usr/share/juce/modules/juce_core/containers/juce_PropertySet.h \
 /usr/share/juce/modules/juce_core/memory/juce_SharedResourcePointer.h \
 /usr/share/juce/modules/juce_core/memory/juce_AllocationHooks.h \
 /usr/share/juce/modules/juce_core/memory/juce_Reservoir.h \
 /usr/share/juce/modules/juce_core/files/juce_AndroidDocument.h \
 /usr/share/juce/modules/juce_core/streams/juce_AndroidDocumentInputSource.h \
 /usr/share/juce/modules/juce_events/juce_events.h \
 /usr/share/juce/modules/juce_events/messages/juce_MessageManager.h \
 /usr/share/juce/modules/juce_events/messages/juce_Message.h \
 /usr/share/juce/modules/juce_events/messages/juce_MessageListener.h \
 /usr/share/juce/modules/juce_events/messages/juce_CallbackMessage.h \
 /usr/share/juce/modules/juce_events/messages/juce_DeletedAtShutdown.h \
 /usr/share/juce/modules/juce_events/messages/juce_NotificationType.h \
 /usr/share/juce/modules/juce_events/messages/juce_ApplicationBase.h \
 /usr/share/juce/modules/juce_events/messages/juce_Initialisation.h \
 /usr/share/juce/modules/juce_events/messages/juce_MountedVolumeListChangeDetector.h \
 /usr/share/juce/modules/juce_events/broadcasters/juce_ActionBroadcaster.h \
 /usr/share/juce/modules/juce_events/broadcasters/juce_ActionListener.h \
 /usr/share/juce/modules/juce_events/broadcasters/juce_AsyncUpdater.h \
 /usr/share/juce/modules/juce_events/broadcasters/juce_ChangeListener.h \
 /usr/share/juce/modules/juce_events/broadcasters/juce_ChangeBroadcaster.h \
 /usr/share/juce/modules/juce_events/timers/juce_Timer.h \
 /usr/share/juce/modules/juce_events/timers/juce_MultiTimer.h \
 /usr/share/juce/modules/juce_events/interprocess/juce_InterprocessConnection.h \
 /usr/share/juce/modules/juce_events/interprocess/juce_InterprocessConnectionServer.h \
 /usr/share/juce/modules/juce_events/interprocess/juce_ConnectedChildProcess.h \
 /usr/share/juce/modules/juce_events/interprocess/juce_NetworkServiceDiscovery.h \
 /usr/share/juce/modules/juce_events/native/juce_ScopedLowPowerModeDisabler.h \
 /usr/share/juce/modules/juce_events/native/juce_linux_EventLoop.h \
 /usr/share/juce/modules/juce_graphics/geometry/juce_AffineTransform.h \
 /usr/share/juce/modules/juce_graphics/geometry/juce_Point.h \
 /usr/share/juce/modules/juce_graphics/geometry/juce_Line.h \
 /usr/share/juce/modules/juce_graphics/geometry/juce_Rectangle.h \
 /usr/share/juce/modules/juce_graphics/geometry/juce_Parallelogram.h \
 /usr/share/juce/modules/juce_graphics/placement/juce_Justification.h \
 /usr/share/juce/modules/juce_graphics/geometry/juce_Path.h \
 /usr/share/juce/modules/juce_graphics/geometry/juce_RectangleList.h \
 /usr/share/juce/modules/juce_graphics/colour/juce_PixelFormats.h \
 /usr/share/juce/modules/juce_graphics/colour/juce_Colour.h \
 /usr/share/juce/modules/juce_graphics/colour/juce_ColourGradient.h \
 /usr/share/juce/modules/juce_graphics/colour/juce_Colours.h \
 /usr/share/juce/modules/juce_graphics/geometry/juce_BorderSize.h \
 /usr/share/juce/modules/juce_graphics/geometry/juce_EdgeTable.h \
 /usr/share/juce/modules/juce_graphics/geometry/juce_PathIterator.h \
 /usr/share/juce/modules/juce_graphics/geometry/juce_PathStrokeType.h \
 /usr/share/juce/modules/juce_graphics/placement/juce_RectanglePlacement.h \
 /usr/share/juce/modules/juce_graphics/images/juce_ImageCache.h \
 /usr/share/juce/modules/juce_graphics/images/juce_ImageConvolutionKernel.h \
 /usr/share/juce/modules/juce_graphics/images/juce_ImageFileFormat.h \
 /usr/share/juce/modules/juce_graphics/fonts/juce_Typeface.h \
 /usr/share/juce/modules/juce_graphics/fonts/juce_Font.h \
 /usr/share/juce/modules/juce_graphics/fonts/juce_AttributedString.h \
 /usr/share/juce/modules/juce_graphics/fonts/juce_GlyphArrangement.h \
 /usr/share/juce/modules/juce_graphics/fonts/juce_TextLayout.h \
 /usr/share/juce/modules/juce_graphics/fonts/juce_CustomTypeface.h \
 /usr/share/juce/modules/juce_graphics/contexts/juce_GraphicsContext.h \
 /usr/share/juce/modules/juce_graphics/contexts/juce_LowLevelGraphicsContext.h \
 /usr/share/juce/modules/juce_graphics/images/juce_Image.h \
 /usr/share/juce/modules/juce_graphics/images/juce_ScaledImage.h \
 /usr/share/juce/modules/juce_graphics/colour/juce_FillType.h \
 /usr/share/juce/modules/juce_graphics/native/juce_RenderingHelpers.h \
 /usr/share/juce/modules/juce_graphics/contexts/juce_LowLevelGraphicsSoftwareRenderer.h \
 /usr/share/juce/modules/juce_graphics/contexts/juce_LowLevelGraphicsPostScriptRenderer.h \
 /usr/share/juce/modules/juce_graphics/effects/juce_ImageEffectFilter.h \
 /usr/share/juce/modules/juce_graphics/effects/juce_DropShadowEffect.h \
 /usr/share/juce/modules/juce_graphics/effects/juce_GlowEffect.h \
 /usr/share/juce/modules/juce_data_structures/juce_data_structures.h \
 /usr/share/juce/modules/juce_data_structures/undomanager/juce_UndoableAction.h \
 /usr/share/juce/modules/juce_data_structures/undomanager/juce_UndoManager.h \
 /usr/share/juce/modules/juce_data_structures/values/juce_Value.h \
 /usr/share/juce/modules/juce_data_structures/values/juce_ValueTree.h \
 /usr/share/juce/modules/juce_data_structures/values/juce_ValueTreeSynchroniser.h \
 /usr/share/juce/modules/juce_data_structures/values/juce_CachedValue.h \
 /usr/share/juce/modules/juce_data_structures/values/juce_ValueTreePropertyWithDefault.h \
 /usr/share/juce/modules/juce_data_structures/app_properties/juce_PropertiesFile.h \
 /usr/share/juce/modules/juce_data_structures/app_properties/juce_ApplicationProperties.h \
 /usr/share/juce/modules/juce_gui_basics/mouse/juce_MouseCursor.h \
 /usr/share/juce/modules/juce_gui_basics/mouse/juce_MouseListener.h \
 /usr/share/juce/modules/juce_gui_basics/keyboard/juce_ModifierKeys.h \
 /usr/share/juce/modules/juce_gui_basics/mouse/juce_MouseInputSource.h \
 /usr/share/juce/modules/juce_gui_basics/mouse/juce_MouseEvent.h \
 /usr/share/juce/modules/juce_gui_basics/keyboard/juce_KeyPress.h \
 /usr/share/juce/modules/juce_gui_basics/keyboard/juce_KeyListener.h \
 /usr/share/juce/modules/juce_gui_basics/components/juce_ComponentTraverser.h \
 /usr/share/juce/modules/juce_gui_basics/components/juce_FocusTraverser.h \
 /usr/share/juce/modules/juce_gui_basics/components/juce_ModalComponentManager.h \
 /usr/share/juce/modules/juce_gui_basics/components/juce_ComponentListener.h \
 /usr/share/juce/modules/juce_gui_basics/components/juce_CachedComponentImage.h \
 /usr/share/juce/modules/juce_gui_basics/components/juce_Component.h \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_ComponentAnimator.h \
 /usr/share/juce/modules/juce_gui_basics/desktop/juce_Desktop.h \
 /usr/share/juce/modules/juce_gui_basics/desktop/juce_Displays.h \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_ComponentBoundsConstrainer.h \
 /usr/share/juce/modules/juce_gui_basics/mouse/juce_ComponentDragger.h \
 /usr/share/juce/modules/juce_gui_basics/mouse/juce_DragAndDropTarget.h \
 /usr/share/juce/modules/juce_gui_basics/mouse/juce_DragAndDropContainer.h \
 /usr/share/juce/modules/juce_gui_basics/mouse/juce_FileDragAndDropTarget.h \
 /usr/share/juce/modules/juce_gui_basics/mouse/juce_SelectedItemSet.h \
 /usr/share/juce/modules/juce_gui_basics/mouse/juce_MouseInactivityDetector.h \
 /usr/share/juce/modules/juce_gui_basics/mouse/juce_TextDragAndDropTarget.h \
 /usr/share/juce/modules/juce_gui_basics/mouse/juce_TooltipClient.h \
 /usr/share/juce/modules/juce_gui_basics/keyboard/juce_CaretComponent.h \
 /usr/share/juce/modules/juce_gui_basics/keyboard/juce_KeyboardFocusTraverser.h \
 /usr/share/juce/modules/juce_gui_basics/keyboard/juce_SystemClipboard.h \
 /usr/share/juce/modules/juce_gui_basics/keyboard/juce_TextEditorKeyMapper.h \
 /usr/share/juce/modules/juce_gui_basics/keyboard/juce_TextInputTarget.h \
 /usr/share/juce/modules/juce_gui_basics/commands/juce_ApplicationCommandID.h \
 /usr/share/juce/modules/juce_gui_basics/commands/juce_ApplicationCommandInfo.h \
 /usr/share/juce/modules/juce_gui_basics/commands/juce_ApplicationCommandTarget.h \
 /usr/share/juce/modules/juce_gui_basics/commands/juce_ApplicationCommandManager.h \
 /usr/share/juce/modules/juce_gui_basics/commands/juce_KeyPressMappingSet.h \
 /usr/share/juce/modules/juce_gui_basics/buttons/juce_Button.h \
 /usr/share/juce/modules/juce_gui_basics/buttons/juce_ArrowButton.h \
 /usr/share/juce/modules/juce_gui_basics/buttons/juce_DrawableButton.h \
 /usr/share/juce/modules/juce_gui_basics/buttons/juce_HyperlinkButton.h \
 /usr/share/juce/modules/juce_gui_basics/buttons/juce_ImageButton.h \
 /usr/share/juce/modules/juce_gui_basics/buttons/juce_ShapeButton.h \
 /usr/share/juce/modules/juce_gui_basics/buttons/juce_TextButton.h \
 /usr/share/juce/modules/juce_gui_basics/buttons/juce_ToggleButton.h \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_AnimatedPosition.h \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_AnimatedPositionBehaviours.h \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_ComponentBuilder.h \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_ComponentMovementWatcher.h \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_ConcertinaPanel.h \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_GroupComponent.h \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_ResizableBorderComponent.h \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_ResizableCornerComponent.h \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_ResizableEdgeComponent.h \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_ScrollBar.h \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_StretchableLayoutManager.h \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_StretchableLayoutResizerBar.h \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_StretchableObjectResizer.h \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_TabbedButtonBar.h \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_TabbedComponent.h \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_Viewport.h \
 /usr/share/juce/modules/juce_gui_basics/menus/juce_PopupMenu.h \
 /usr/share/juce/modules/juce_gui_basics/menus/juce_MenuBarModel.h \
 /usr/share/juce/modules/juce_gui_basics/menus/juce_MenuBarComponent.h \
 /usr/share/juce/modules/juce_gui_basics/positioning/juce_RelativeCoordinate.h \
 /usr/share/juce/modules/juce_gui_basics/positioning/juce_MarkerList.h \
 /usr/share/juce/modules/juce_gui_basics/positioning/juce_RelativePoint.h \
 /usr/share/juce/modules/juce_gui_basics/positioning/juce_RelativeRectangle.h \
 /usr/share/juce/modules/juce_gui_basics/positioning/juce_RelativeCoordinatePositioner.h \
 /usr/share/juce/modules/juce_gui_basics/positioning/juce_RelativeParallelogram.h \
 /usr/share/juce/modules/juce_gui_basics/positioning/juce_RelativePointPath.h \
 /usr/share/juce/modules/juce_gui_basics/drawables/juce_Drawable.h \
 /usr/share/juce/modules/juce_gui_basics/drawables/juce_DrawableShape.h \
 /usr/share/juce/modules/juce_gui_basics/drawables/juce_DrawableComposite.h \
 /usr/share/juce/modules/juce_gui_basics/drawables/juce_DrawableImage.h \
 /usr/share/juce/modules/juce_gui_basics/drawables/juce_DrawablePath.h \
 /usr/share/juce/modules/juce_gui_basics/drawables/juce_DrawableRectangle.h \
 /usr/share/juce/modules/juce_gui_basics/drawables/juce_DrawableText.h \
 /usr/share/juce/modules/juce_gui_basics/widgets/juce_TextEditor.h \
 /usr/share/juce/modules/juce_gui_basics/widgets/juce_Label.h \
 /usr/share/juce/modules/juce_gui_basics/widgets/juce_ComboBox.h \
 /usr/share/juce/modules/juce_gui_basics/widgets/juce_ImageComponent.h \
 /usr/share/juce/modules/juce_gui_basics/widgets/juce_ListBox.h \
 /usr/share/juce/modules/juce_gui_basics/widgets/juce_ProgressBar.h \
 /usr/share/juce/modules/juce_gui_basics/widgets/juce_Slider.h \
 /usr/share/juce/modules/juce_gui_basics/widgets/juce_TableHeaderComponent.h \
 /usr/share/juce/modules/juce_gui_basics/widgets/juce_TableListBox.h \
 /usr/share/juce/modules/juce_gui_basics/widgets/juce_Toolbar.h \
 /usr/share/juce/modules/juce_gui_basics/widgets/juce_ToolbarItemComponent.h \
 /usr/share/juce/modules/juce_gui_basics/widgets/juce_ToolbarItemFactory.h \
 /usr/share/juce/modules/juce_gui_basics/widgets/juce_ToolbarItemPalette.h \
 /usr/share/juce/modules/juce_gui_basics/menus/juce_BurgerMenuComponent.h \
 /usr/share/juce/modules/juce_gui_basics/buttons/juce_ToolbarButton.h \
 /usr/share/juce/modules/juce_gui_basics/misc/juce_DropShadower.h \
 /usr/share/juce/modules/juce_gui_basics/misc/juce_FocusOutline.h \
 /usr/share/juce/modules/juce_gui_basics/misc/juce_JUCESplashScreen.h \
 /usr/share/juce/modules/juce_gui_basics/widgets/juce_TreeView.h \
 /usr/share/juce/modules/juce_gui_basics/windows/juce_TopLevelWindow.h \
 /usr/share/juce/modules/juce_gui_basics/windows/juce_MessageBoxOptions.h \
 /usr/share/juce/modules/juce_gui_basics/windows/juce_AlertWindow.h \
 /usr/share/juce/modules/juce_gui_basics/windows/juce_CallOutBox.h \
 /usr/share/juce/modules/juce_gui_basics/windows/juce_ComponentPeer.h \
 /usr/share/juce/modules/juce_gui_basics/windows/juce_ResizableWindow.h \
 /usr/share/juce/modules/juce_gui_basics/windows/juce_DocumentWindow.h \
 /usr/share/juce/modules/juce_gui_basics/windows/juce_DialogWindow.h \
 /usr/share/juce/modules/juce_gui_basics/windows/juce_NativeMessageBox.h \
 /usr/share/juce/modules/juce_gui_basics/windows/juce_ThreadWithProgressWindow.h \
 /usr/share/juce/modules/juce_gui_basics/windows/juce_TooltipWindow.h \
 /usr/share/juce/modules/juce_gui_basics/windows/juce_VBlankAttachement.h \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_MultiDocumentPanel.h \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_SidePanel.h \
 /usr/share/juce/modules/juce_gui_basics/filebrowser/juce_FileBrowserListener.h \
 /usr/share/juce/modules/juce_gui_basics/filebrowser/juce_DirectoryContentsList.h \
 /usr/share/juce/modules/juce_gui_basics/filebrowser/juce_DirectoryContentsDisplayComponent.h \
 /usr/share/juce/modules/juce_gui_basics/filebrowser/juce_FileBrowserComponent.h \
 /usr/share/juce/modules/juce_gui_basics/filebrowser/juce_FileChooser.h \
 /usr/share/juce/modules/juce_gui_basics/filebrowser/juce_FileChooserDialogBox.h \
 /usr/share/juce/modules/juce_gui_basics/filebrowser/juce_FileListComponent.h \
 /usr/share/juce/modules/juce_gui_basics/filebrowser/juce_FilenameComponent.h \
 /usr/share/juce/modules/juce_gui_basics/filebrowser/juce_FilePreviewComponent.h \
 /usr/share/juce/modules/juce_gui_basics/filebrowser/juce_FileSearchPathListComponent.h \
 /usr/share/juce/modules/juce_gui_basics/filebrowser/juce_FileTreeComponent.h \
 /usr/share/juce/modules/juce_gui_basics/filebrowser/juce_ImagePreviewComponent.h \
 /usr/share/juce/modules/juce_gui_basics/filebrowser/juce_ContentSharer.h \
 /usr/share/juce/modules/juce_gui_basics/properties/juce_PropertyComponent.h \
 /usr/share/juce/modules/juce_gui_basics/properties/juce_BooleanPropertyComponent.h \
 /usr/share/juce/modules/juce_gui_basics/properties/juce_ButtonPropertyComponent.h \
 /usr/share/juce/modules/juce_gui_basics/properties/juce_ChoicePropertyComponent.h \
 /usr/share/juce/modules/juce_gui_basics/properties/juce_PropertyPanel.h \
 /usr/share/juce/modules/juce_gui_basics/properties/juce_SliderPropertyComponent.h \
 /usr/share/juce/modules/juce_gui_basics/properties/juce_TextPropertyComponent.h \
 /usr/share/juce/modules/juce_gui_basics/properties/juce_MultiChoicePropertyComponent.h \
 /usr/share/juce/modules/juce_gui_basics/application/juce_Application.h \
 /usr/share/juce/modules/juce_gui_basics/misc/juce_BubbleComponent.h \
 /usr/share/juce/modules/juce_gui_basics/lookandfeel/juce_LookAndFeel.h \
 /usr/share/juce/modules/juce_gui_basics/lookandfeel/juce_LookAndFeel_V2.h \
 /usr/share/juce/modules/juce_gui_basics/lookandfeel/juce_LookAndFeel_V1.h \
 /usr/share/juce/modules/juce_gui_basics/lookandfeel/juce_LookAndFeel_V3.h \
 /usr/share/juce/modules/juce_gui_basics/lookandfeel/juce_LookAndFeel_V4.h \
 /usr/share/juce/modules/juce_gui_basics/mouse/juce_LassoComponent.h \
 /usr/share/juce/modules/juce_gui_basics/accessibility/interfaces/juce_AccessibilityCellInterface.h \
 /usr/share/juce/modules/juce_gui_basics/accessibility/interfaces/juce_AccessibilityTableInterface.h \
 /usr/share/juce/modules/juce_gui_basics/accessibility/interfaces/juce_AccessibilityTextInterface.h \
 /usr/share/juce/modules/juce_gui_basics/accessibility/interfaces/juce_AccessibilityValueInterface.h \
 /usr/share/juce/modules/juce_gui_basics/accessibility/enums/juce_AccessibilityActions.h \
 /usr/share/juce/modules/juce_gui_basics/accessibility/enums/juce_AccessibilityEvent.h \
 /usr/share/juce/modules/juce_gui_basics/accessibility/enums/juce_AccessibilityRole.h \
 /usr/share/juce/modules/juce_gui_basics/accessibility/juce_AccessibilityState.h \
 /usr/share/juce/modules/juce_gui_basics/accessibility/juce_AccessibilityHandler.h \
 /usr/include/X11/Xlib.h /usr/include/X11/X.h \
 /usr/include/X11/Xfuncproto.h /usr/include/X11/Xosdefs.h \
 /usr/include/X11/Xatom.h /usr/include/X11/Xresource.h \
 /usr/include/X11/Xutil.h /usr/include/X11/keysym.h \
 /usr/include/X11/keysymdef.h /usr/include/X11/Xmd.h \
 /usr/include/X11/XKBlib.h /usr/include/X11/extensions/XKBstr.h \
 /usr/include/X11/extensions/XKB.h /usr/include/X11/cursorfont.h \
 /usr/include/X11/extensions/Xrandr.h /usr/include/X11/extensions/randr.h \
 /usr/include/X11/extensions/Xrender.h \
 /usr/include/X11/extensions/render.h /usr/include/X11/Xdefs.h \
 /usr/include/X11/extensions/Xinerama.h \
 /usr/include/X11/extensions/XShm.h /usr/include/X11/extensions/shm.h \
 /usr/include/x86_64-linux-gnu/sys/shm.h \
 /usr/include/x86_64-linux-gnu/sys/ipc.h \
 /usr/include/x86_64-linux-gnu/bits/ipctypes.h \
 /usr/include/x86_64-linux-gnu/bits/ipc.h \
 /usr/include/x86_64-linux-gnu/bits/ipc-perm.h \
 /usr/include/x86_64-linux-gnu/bits/shm.h \
 /usr/include/x86_64-linux-gnu/bits/shmlba.h \
 /usr/include/x86_64-linux-gnu/bits/types/struct_shmid_ds.h \
 /usr/include/x86_64-linux-gnu/bits/types/struct_shmid64_ds.h \
 /usr/include/X11/Xcursor/Xcursor.h \
 /usr/share/juce/modules/juce_gui_basics/native/x11/juce_linux_XWindowSystem.h \
 /usr/share/juce/modules/juce_gui_basics/native/x11/juce_linux_X11_Symbols.h \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_FlexItem.h \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_FlexBox.h \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_GridItem.h \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_Grid.h \
 /usr/share/juce/modules/juce_gui_basics/native/juce_ScopedDPIAwarenessDisabler.h \
 /usr/share/juce/modules/juce_gui_basics/mouse/juce_PointerState.h \
 /usr/share/juce/modules/juce_gui_basics/accessibility/juce_AccessibilityHandler.cpp \
 /usr/share/juce/modules/juce_gui_basics/components/juce_Component.cpp \
 /usr/share/juce/modules/juce_gui_basics/components/juce_ComponentListener.cpp \
 /usr/share/juce/modules/juce_gui_basics/components/juce_FocusTraverser.cpp \
 /usr/share/juce/modules/juce_gui_basics/mouse/juce_MouseInputSource.cpp \
 /usr/share/juce/modules/juce_gui_basics/desktop/juce_Displays.cpp \
 /usr/share/juce/modules/juce_gui_basics/desktop/juce_Desktop.cpp \
 /usr/share/juce/modules/juce_gui_basics/components/juce_ModalComponentManager.cpp \
 /usr/share/juce/modules/juce_gui_basics/mouse/juce_ComponentDragger.cpp \
 /usr/share/juce/modules/juce_gui_basics/mouse/juce_DragAndDropContainer.cpp \
 /usr/share/juce/modules/juce_gui_basics/mouse/juce_MouseEvent.cpp \
 /usr/share/juce/modules/juce_gui_basics/mouse/juce_MouseInactivityDetector.cpp \
 /usr/share/juce/modules/juce_gui_basics/mouse/juce_MouseListener.cpp \
 /usr/share/juce/modules/juce_gui_basics/keyboard/juce_CaretComponent.cpp \
 /usr/share/juce/modules/juce_gui_basics/keyboard/juce_KeyboardFocusTraverser.cpp \
 /usr/share/juce/modules/juce_gui_basics/keyboard/juce_KeyListener.cpp \
 /usr/share/juce/modules/juce_gui_basics/keyboard/juce_KeyPress.cpp \
 /usr/share/juce/modules/juce_gui_basics/keyboard/juce_ModifierKeys.cpp \
 /usr/share/juce/modules/juce_gui_basics/buttons/juce_ArrowButton.cpp \
 /usr/share/juce/modules/juce_gui_basics/buttons/juce_Button.cpp \
 /usr/share/juce/modules/juce_gui_basics/buttons/juce_DrawableButton.cpp \
 /usr/share/juce/modules/juce_gui_basics/buttons/juce_HyperlinkButton.cpp \
 /usr/share/juce/modules/juce_gui_basics/buttons/juce_ImageButton.cpp \
 /usr/share/juce/modules/juce_gui_basics/buttons/juce_ShapeButton.cpp \
 /usr/share/juce/modules/juce_gui_basics/buttons/juce_TextButton.cpp \
 /usr/share/juce/modules/juce_gui_basics/buttons/juce_ToggleButton.cpp \
 /usr/share/juce/modules/juce_gui_basics/buttons/juce_ToolbarButton.cpp \
 /usr/share/juce/modules/juce_gui_basics/drawables/juce_Drawable.cpp \
 /usr/share/juce/modules/juce_gui_basics/drawables/juce_DrawableComposite.cpp \
 /usr/share/juce/modules/juce_gui_basics/drawables/juce_DrawableImage.cpp \
 /usr/share/juce/modules/juce_gui_basics/drawables/juce_DrawablePath.cpp \
 /usr/share/juce/modules/juce_gui_basics/drawables/juce_DrawableRectangle.cpp \
 /usr/share/juce/modules/juce_gui_basics/drawables/juce_DrawableShape.cpp \
 /usr/share/juce/modules/juce_gui_basics/drawables/juce_DrawableText.cpp \
 /usr/share/juce/modules/juce_gui_basics/drawables/juce_SVGParser.cpp \
 /usr/share/juce/modules/juce_gui_basics/filebrowser/juce_DirectoryContentsDisplayComponent.cpp \
 /usr/share/juce/modules/juce_gui_basics/filebrowser/juce_DirectoryContentsList.cpp \
 /usr/share/juce/modules/juce_gui_basics/filebrowser/juce_FileBrowserComponent.cpp \
 /usr/share/juce/modules/juce_gui_basics/filebrowser/juce_FileChooser.cpp \
 /usr/share/juce/modules/juce_gui_basics/filebrowser/juce_FileChooserDialogBox.cpp \
 /usr/share/juce/modules/juce_gui_basics/filebrowser/juce_FileListComponent.cpp \
 /usr/share/juce/modules/juce_gui_basics/filebrowser/juce_FilenameComponent.cpp \
 /usr/share/juce/modules/juce_gui_basics/filebrowser/juce_FileSearchPathListComponent.cpp \
 /usr/share/juce/modules/juce_gui_basics/filebrowser/juce_FileTreeComponent.cpp \
 /usr/share/juce/modules/juce_gui_basics/filebrowser/juce_ImagePreviewComponent.cpp \
 /usr/share/juce/modules/juce_gui_basics/filebrowser/juce_ContentSharer.cpp \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_ComponentAnimator.cpp \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_ComponentBoundsConstrainer.cpp \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_ComponentBuilder.cpp \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_ComponentMovementWatcher.cpp \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_ConcertinaPanel.cpp \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_GroupComponent.cpp \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_MultiDocumentPanel.cpp \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_ResizableBorderComponent.cpp \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_ResizableCornerComponent.cpp \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_ResizableEdgeComponent.cpp \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_ScrollBar.cpp \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_SidePanel.cpp \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_StretchableLayoutManager.cpp \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_StretchableLayoutResizerBar.cpp \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_StretchableObjectResizer.cpp \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_TabbedButtonBar.cpp \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_TabbedComponent.cpp \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_Viewport.cpp \
 /usr/share/juce/modules/juce_gui_basics/lookandfeel/juce_LookAndFeel.cpp \
 /usr/share/juce/modules/juce_gui_basics/lookandfeel/juce_LookAndFeel_V2.cpp \
 /usr/share/juce/modules/juce_gui_basics/lookandfeel/juce_LookAndFeel_V1.cpp \
 /usr/share/juce/modules/juce_gui_basics/lookandfeel/juce_LookAndFeel_V3.cpp \
 /usr/share/juce/modules/juce_gui_basics/lookandfeel/juce_LookAndFeel_V4.cpp \
 /usr/share/juce/modules/juce_gui_basics/menus/juce_MenuBarComponent.cpp \
 /usr/share/juce/modules/juce_gui_basics/menus/juce_BurgerMenuComponent.cpp \
 /usr/share/juce/modules/juce_gui_basics/menus/juce_MenuBarModel.cpp \
 /usr/share/juce/modules/juce_gui_basics/menus/juce_PopupMenu.cpp \
 /usr/share/juce/modules/juce_gui_basics/positioning/juce_MarkerList.cpp \
 /usr/share/juce/modules/juce_gui_basics/positioning/juce_RelativeCoordinate.cpp \
 /usr/share/juce/modules/juce_gui_basics/positioning/juce_RelativeCoordinatePositioner.cpp \
 /usr/share/juce/modules/juce_gui_basics/positioning/juce_RelativeParallelogram.cpp \
 /usr/share/juce/modules/juce_gui_basics/positioning/juce_RelativePoint.cpp \
 /usr/share/juce/modules/juce_gui_basics/positioning/juce_RelativePointPath.cpp \
 /usr/share/juce/modules/juce_gui_basics/positioning/juce_RelativeRectangle.cpp \
 /usr/share/juce/modules/juce_gui_basics/properties/juce_BooleanPropertyComponent.cpp \
 /usr/share/juce/modules/juce_gui_basics/properties/juce_ButtonPropertyComponent.cpp \
 /usr/share/juce/modules/juce_gui_basics/properties/juce_ChoicePropertyComponent.cpp \
 /usr/share/juce/modules/juce_gui_basics/properties/juce_PropertyComponent.cpp \
 /usr/share/juce/modules/juce_gui_basics/properties/juce_PropertyPanel.cpp \
 /usr/share/juce/modules/juce_gui_basics/properties/juce_SliderPropertyComponent.cpp \
 /usr/share/juce/modules/juce_gui_basics/properties/juce_TextPropertyComponent.cpp \
 /usr/share/juce/modules/juce_gui_basics/properties/juce_MultiChoicePropertyComponent.cpp \
 /usr/share/juce/modules/juce_gui_basics/widgets/juce_ComboBox.cpp \
 /usr/share/juce/modules/juce_gui_basics/widgets/juce_ImageComponent.cpp \
 /usr/share/juce/modules/juce_gui_basics/widgets/juce_Label.cpp \
 /usr/share/juce/modules/juce_gui_basics/widgets/juce_ListBox.cpp \
 /usr/share/juce/modules/juce_gui_basics/widgets/juce_ProgressBar.cpp \
 /usr/share/juce/modules/juce_gui_basics/widgets/juce_Slider.cpp \
 /usr/share/juce/modules/juce_gui_basics/widgets/juce_TableHeaderComponent.cpp \
 /usr/share/juce/modules/juce_gui_basics/widgets/juce_TableListBox.cpp \
 /usr/share/juce/modules/juce_gui_basics/widgets/juce_TextEditor.cpp \
 /usr/share/juce/modules/juce_gui_basics/widgets/juce_ToolbarItemComponent.cpp \
 /usr/share/juce/modules/juce_gui_basics/widgets/juce_Toolbar.cpp \
 /usr/share/juce/modules/juce_gui_basics/widgets/juce_ToolbarItemPalette.cpp \
 /usr/share/juce/modules/juce_gui_basics/widgets/juce_TreeView.cpp \
 /usr/share/juce/modules/juce_gui_basics/windows/juce_AlertWindow.cpp \
 /usr/share/juce/modules/juce_gui_basics/windows/juce_CallOutBox.cpp \
 /usr/share/juce/modules/juce_gui_basics/windows/juce_ComponentPeer.cpp \
 /usr/share/juce/modules/juce_gui_basics/windows/juce_DialogWindow.cpp \
 /usr/share/juce/modules/juce_gui_basics/windows/juce_DocumentWindow.cpp \
 /usr/share/juce/modules/juce_gui_basics/windows/juce_ResizableWindow.cpp \
 /usr/share/juce/modules/juce_gui_basics/windows/juce_ThreadWithProgressWindow.cpp \
 /usr/share/juce/modules/juce_gui_basics/windows/juce_TooltipWindow.cpp \
 /usr/share/juce/modules/juce_gui_basics/windows/juce_TopLevelWindow.cpp \
 /usr/share/juce/modules/juce_gui_basics/windows/juce_VBlankAttachement.cpp \
 /usr/share/juce/modules/juce_gui_basics/commands/juce_ApplicationCommandInfo.cpp \
 /usr/share/juce/modules/juce_gui_basics/commands/juce_ApplicationCommandManager.cpp \
 /usr/share/juce/modules/juce_gui_basics/commands/juce_ApplicationCommandTarget.cpp \
 /usr/share/juce/modules/juce_gui_basics/commands/juce_KeyPressMappingSet.cpp \
 /usr/share/juce/modules/juce_gui_basics/application/juce_Application.cpp \
 /usr/share/juce/modules/juce_gui_basics/misc/juce_BubbleComponent.cpp \
 /usr/share/juce/modules/juce_gui_basics/misc/juce_DropShadower.cpp \
 /usr/share/juce/modules/juce_gui_basics/misc/juce_FocusOutline.cpp \
 /usr/share/juce/modules/juce_gui_basics/misc/juce_JUCESplashScreen.cpp \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_FlexBox.cpp \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_GridItem.cpp \
 /usr/share/juce/modules/juce_gui_basics/layout/juce_Grid.cpp \
 /usr/share/juce/modules/juce_gui_basics/native/x11/juce_linux_X11_Symbols.cpp \
 /usr/share/juce/modules/juce_gui_basics/native/x11/juce_linux_X11_DragAndDrop.cpp \
 /usr/share/juce/modules/juce_gui_basics/native/x11/juce_linux_ScopedWindowAssociation.h \
 /usr/share/juce/modules/juce_gui_basics/native/juce_linux_Windowing.cpp \
 /usr/share/juce/modules/juce_gui_basics/native/x11/juce_linux_XWindowSystem.cpp \
 /usr/share/juce/modules/juce_gui_basics/native/juce_linux_FileChooser.cpp \
 /usr/share/juce/modules/juce_gui_basics/mouse/juce_MouseCursor.cpp
