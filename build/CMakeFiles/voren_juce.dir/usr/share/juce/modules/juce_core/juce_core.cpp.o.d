CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_core/juce_core.cpp.o: \
 /usr/share/juce/modules/juce_core/juce_core.cpp \
 /usr/include/stdc-predef.h /usr/share/juce/modules/juce_core/juce_core.h \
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
 /usr/include/c++/12/cstdarg /usr/include/x86_64-linux-gnu/sys/timeb.h \
 /usr/include/x86_64-linux-gnu/bits/types/struct_timeb.h \
 /usr/include/x86_64-linux-gnu/sys/errno.h /usr/include/langinfo.h \
 /usr/include/nl_types.h /usr/include/ifaddrs.h \
 /usr/include/x86_64-linux-gnu/sys/resource.h \
 /usr/include/x86_64-linux-gnu/bits/resource.h \
 /usr/include/x86_64-linux-gnu/bits/types/struct_rusage.h \
 /usr/include/netinet/tcp.h /usr/include/execinfo.h \
 /usr/share/juce/modules/juce_core/containers/juce_AbstractFifo.cpp \
 /usr/share/juce/modules/juce_core/containers/juce_ArrayBase.cpp \
 /usr/share/juce/modules/juce_core/containers/juce_ListenerList.cpp \
 /usr/share/juce/modules/juce_core/containers/juce_NamedValueSet.cpp \
 /usr/share/juce/modules/juce_core/containers/juce_OwnedArray.cpp \
 /usr/share/juce/modules/juce_core/containers/juce_PropertySet.cpp \
 /usr/share/juce/modules/juce_core/containers/juce_ReferenceCountedArray.cpp \
 /usr/share/juce/modules/juce_core/containers/juce_SparseSet.cpp \
 /usr/share/juce/modules/juce_core/files/juce_DirectoryIterator.cpp \
 /usr/share/juce/modules/juce_core/files/juce_RangedDirectoryIterator.cpp \
 /usr/share/juce/modules/juce_core/files/juce_File.cpp \
 /usr/share/juce/modules/juce_core/files/juce_FileInputStream.cpp \
 /usr/share/juce/modules/juce_core/files/juce_FileOutputStream.cpp \
 /usr/share/juce/modules/juce_core/files/juce_FileSearchPath.cpp \
 /usr/share/juce/modules/juce_core/files/juce_TemporaryFile.cpp \
 /usr/share/juce/modules/juce_core/logging/juce_FileLogger.cpp \
 /usr/share/juce/modules/juce_core/logging/juce_Logger.cpp \
 /usr/share/juce/modules/juce_core/maths/juce_BigInteger.cpp \
 /usr/share/juce/modules/juce_core/maths/juce_Expression.cpp \
 /usr/share/juce/modules/juce_core/maths/juce_Random.cpp \
 /usr/share/juce/modules/juce_core/memory/juce_MemoryBlock.cpp \
 /usr/share/juce/modules/juce_core/memory/juce_AllocationHooks.cpp \
 /usr/share/juce/modules/juce_core/misc/juce_RuntimePermissions.cpp \
 /usr/share/juce/modules/juce_core/misc/juce_Result.cpp \
 /usr/share/juce/modules/juce_core/misc/juce_Uuid.cpp \
 /usr/share/juce/modules/juce_core/misc/juce_ConsoleApplication.cpp \
 /usr/share/juce/modules/juce_core/network/juce_MACAddress.cpp \
 /usr/share/juce/modules/juce_core/network/juce_NamedPipe.cpp \
 /usr/share/juce/modules/juce_core/network/juce_Socket.cpp \
 /usr/share/juce/modules/juce_core/network/juce_IPAddress.cpp \
 /usr/share/juce/modules/juce_core/streams/juce_BufferedInputStream.cpp \
 /usr/share/juce/modules/juce_core/streams/juce_FileInputSource.cpp \
 /usr/share/juce/modules/juce_core/streams/juce_InputStream.cpp \
 /usr/share/juce/modules/juce_core/streams/juce_MemoryInputStream.cpp \
 /usr/share/juce/modules/juce_core/streams/juce_MemoryOutputStream.cpp \
 /usr/share/juce/modules/juce_core/streams/juce_SubregionStream.cpp \
 /usr/share/juce/modules/juce_core/system/juce_SystemStats.cpp \
 /usr/share/juce/modules/juce_core/text/juce_CharacterFunctions.cpp \
 /usr/share/juce/modules/juce_core/text/juce_Identifier.cpp \
 /usr/share/juce/modules/juce_core/text/juce_LocalisedStrings.cpp \
 /usr/share/juce/modules/juce_core/text/juce_String.cpp \
 /usr/share/juce/modules/juce_core/streams/juce_OutputStream.cpp \
 /usr/share/juce/modules/juce_core/text/juce_StringArray.cpp \
 /usr/share/juce/modules/juce_core/text/juce_StringPairArray.cpp \
 /usr/share/juce/modules/juce_core/text/juce_StringPool.cpp \
 /usr/share/juce/modules/juce_core/text/juce_TextDiff.cpp \
 /usr/share/juce/modules/juce_core/text/juce_Base64.cpp \
 /usr/share/juce/modules/juce_core/threads/juce_ReadWriteLock.cpp \
 /usr/share/juce/modules/juce_core/threads/juce_Thread.cpp \
 /usr/share/juce/modules/juce_core/threads/juce_ThreadPool.cpp \
 /usr/share/juce/modules/juce_core/threads/juce_TimeSliceThread.cpp \
 /usr/share/juce/modules/juce_core/time/juce_PerformanceCounter.cpp \
 /usr/share/juce/modules/juce_core/time/juce_RelativeTime.cpp \
 /usr/share/juce/modules/juce_core/time/juce_Time.cpp \
 /usr/share/juce/modules/juce_core/unit_tests/juce_UnitTest.cpp \
 /usr/share/juce/modules/juce_core/containers/juce_Variant.cpp \
 /usr/share/juce/modules/juce_core/javascript/juce_JSON.cpp \
 /usr/share/juce/modules/juce_core/javascript/juce_Javascript.cpp \
 /usr/share/juce/modules/juce_core/containers/juce_DynamicObject.cpp \
 /usr/share/juce/modules/juce_core/xml/juce_XmlDocument.cpp \
 /usr/share/juce/modules/juce_core/xml/juce_XmlElement.cpp \
 /usr/share/juce/modules/juce_core/zip/juce_GZIPDecompressorInputStream.cpp \
 /usr/include/zlib.h /usr/include/zconf.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/limits.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/syslimits.h \
 /usr/include/limits.h /usr/include/x86_64-linux-gnu/bits/posix2_lim.h \
 /usr/include/x86_64-linux-gnu/bits/xopen_lim.h \
 /usr/include/x86_64-linux-gnu/bits/uio_lim.h \
 /usr/share/juce/modules/juce_core/zip/juce_GZIPCompressorOutputStream.cpp \
 /usr/share/juce/modules/juce_core/zip/juce_ZipFile.cpp \
 /usr/share/juce/modules/juce_core/files/juce_FileFilter.cpp \
 /usr/share/juce/modules/juce_core/files/juce_WildcardFileFilter.cpp \
 /usr/share/juce/modules/juce_core/native/juce_native_ThreadPriorities.h \
 /usr/share/juce/modules/juce_core/native/juce_posix_SharedCode.h \
 /usr/share/juce/modules/juce_core/native/juce_posix_NamedPipe.cpp \
 /usr/share/juce/modules/juce_core/native/juce_posix_IPAddress.h \
 /usr/share/juce/modules/juce_core/native/juce_linux_CommonFile.cpp \
 /usr/share/juce/modules/juce_core/native/juce_linux_Files.cpp \
 /usr/share/juce/modules/juce_core/native/juce_linux_Network.cpp \
 /usr/share/juce/modules/juce_core/native/juce_linux_SystemStats.cpp \
 /usr/share/juce/modules/juce_core/native/juce_linux_Threads.cpp \
 /usr/share/juce/modules/juce_core/files/juce_common_MimeTypes.h \
 /usr/share/juce/modules/juce_core/files/juce_common_MimeTypes.cpp \
 /usr/share/juce/modules/juce_core/native/juce_android_AndroidDocument.cpp \
 /usr/share/juce/modules/juce_core/threads/juce_HighResolutionTimer.cpp \
 /usr/share/juce/modules/juce_core/threads/juce_WaitableEvent.cpp \
 /usr/share/juce/modules/juce_core/network/juce_URL.cpp \
 /usr/share/juce/modules/juce_core/threads/juce_ChildProcess.cpp \
 /usr/share/juce/modules/juce_core/network/juce_WebInputStream.cpp \
 /usr/share/juce/modules/juce_core/streams/juce_URLInputSource.cpp
